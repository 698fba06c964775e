#include "platform/network_drives.h"

#include <windows.h>

#include <cstring>

#include "platform/win32/drive_types.h"
#include "platform/win32/library.h"

namespace orvik::platform {
namespace {

// WNetGetConnectionA lives in MPR, which is loaded only when a remote drive
// letter is met.
using GetConnection = DWORD(WINAPI*)(LPCSTR, LPSTR, LPDWORD);

constexpr DWORD kRemoteNameSize = 260;

class Win32NetworkDrives final : public NetworkDrives {
 public:
  unsigned DriveType(const std::string& drive) const override { return win32::kept_drive_type(drive); }

  std::string RemoteName(const std::string& drive) const override {
    const win32::Library mpr("mpr.dll");
    const auto get_connection = mpr.find<GetConnection>("WNetGetConnectionA");
    if (get_connection == nullptr) return {};
    // One byte more than the size given, so the text always ends in a zero.
    char buffer[kRemoteNameSize + 1] = {};
    DWORD size = kRemoteNameSize;
    if (get_connection(drive.c_str(), buffer, &size) != NO_ERROR) return {};
    return std::string(buffer, ::strnlen(buffer, kRemoteNameSize));
  }
};

}  // namespace

const NetworkDrives& system_network_drives() {
  static const Win32NetworkDrives drives;
  return drives;
}

}  // namespace orvik::platform
