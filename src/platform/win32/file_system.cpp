#include "platform/file_system.h"

#include <io.h>
#include <windows.h>

#include <cerrno>

#include "platform/win32/owned_handle.h"

namespace orvik::platform {
namespace {

// FILETIME counts 100 ns steps since 1601; the program counts seconds since 1970.
std::int64_t seconds_since_1970(const FILETIME& t) {
  const std::int64_t ticks = (static_cast<std::int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  if (ticks == 0) return 0;
  return ticks / 10000000 - 11644473600LL;
}

// The run time's errno value for the failure of a kernel file query.
int errno_from_last_error() {
  switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
      return ENOMEM;
    default:
      return EINVAL;
  }
}

}  // namespace

// The kernel's attribute query rather than the run time's stat: msvcrt's
// stat (Wine's among them) looks for a trailing backslash byte by byte, so a
// name ending in a Shift-JIS trail byte 0x5C would not be found.
int query_status(const std::string& path, FileStat& out) {
  out = FileStat{};
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (path.empty()) return ENOENT;
  if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return errno_from_last_error();
  const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const bool read_only = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  out.mode = static_cast<std::uint16_t>((folder ? 0x4000 | 0111 : 0x8000) | (read_only ? 0444 : 0666));
  out.size = folder ? 0 : (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  out.access_time = seconds_since_1970(data.ftLastAccessTime);
  out.modify_time = seconds_since_1970(data.ftLastWriteTime);
  out.change_time = seconds_since_1970(data.ftCreationTime);
  return 0;
}

// What the old framework's file status did: ask the find functions, which
// accept some names the run time's stat rejects.
bool query_status_fallback(const std::string& path, FileStat& out) {
  WIN32_FIND_DATAA data{};
  win32::FindHandle search(::FindFirstFileA(path.c_str(), &data));
  if (!search.valid()) return false;
  out = FileStat{};
  out.size = static_cast<std::int32_t>(data.nFileSizeLow);
  out.access_time = seconds_since_1970(data.ftLastAccessTime);
  out.modify_time = seconds_since_1970(data.ftLastWriteTime);
  out.change_time = seconds_since_1970(data.ftCreationTime);
  return true;
}

bool path_accessible(const std::string& path) { return ::_access(path.c_str(), 0) == 0; }

std::uint32_t file_attributes(const std::string& path) { return ::GetFileAttributesA(path.c_str()); }

bool set_file_attributes(const std::string& path, std::uint32_t attributes) {
  return ::SetFileAttributesA(path.c_str(), attributes) != FALSE;
}

}  // namespace orvik::platform
