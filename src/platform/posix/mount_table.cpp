#include "platform/posix/mount_table.h"

#include <sstream>

namespace orvik::platform::posix {
namespace {

// The kernel writes space, tab, newline and backslash in a mount point as a
// backslash and three octal digits.
std::string unescaped(const std::string& field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const bool octal = field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
                       field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7';
    if (octal) {
      text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      text += field[i];
    }
  }
  return text;
}

// The fifth field of a line: the mount point.
std::string mount_point_of_line(const std::string& line) {
  std::istringstream fields(line);
  std::string field;
  for (int i = 0; i < 5; ++i) {
    if (!(fields >> field)) return {};
  }
  return unescaped(field);
}

bool holds(const std::string& mount, const std::string& path) {
  if (mount.empty() || mount[0] != '/' || path.compare(0, mount.size(), mount) != 0) return false;
  return path.size() == mount.size() || mount.back() == '/' || path[mount.size()] == '/';
}

}  // namespace

std::string mount_point_in(const std::string& mountinfo, const std::string& path) {
  if (path.empty() || path[0] != '/') return {};
  std::istringstream lines(mountinfo);
  std::string line;
  std::string best;
  while (std::getline(lines, line)) {
    const std::string mount = mount_point_of_line(line);
    if (mount.size() > best.size() && holds(mount, path)) best = mount;
  }
  return best;
}

}  // namespace orvik::platform::posix
