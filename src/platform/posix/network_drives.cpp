#include "platform/network_drives.h"

namespace orvik::platform {
namespace {

// Linux has no drive letters.
class NoNetworkDrives final : public NetworkDrives {
 public:
  unsigned DriveType(const std::string&) const override { return kDriveUnknown; }
  std::string RemoteName(const std::string&) const override { return {}; }
};

}  // namespace

const NetworkDrives& system_network_drives() {
  static const NoNetworkDrives drives;
  return drives;
}

}  // namespace orvik::platform
