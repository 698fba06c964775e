#include <fstream>
#include <iterator>

#include "platform/posix/mount_table.h"
#include "platform/root_access.h"

namespace orvik::platform {

// Read afresh each time: mounts come and go while the program runs.
std::string mount_point_of(const std::string& path) {
  if (path.empty() || path[0] != '/') return {};
  std::ifstream table("/proc/self/mountinfo", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
  return posix::mount_point_in(text, path);
}

}  // namespace orvik::platform
