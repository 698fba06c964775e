#include "platform/posix/mount_table.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>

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

// The fifth field of a line is the mount point; the type is the field after
// the lone "-" that ends the optional fields.
bool parse_line(const std::string& line, Mount& mount) {
  std::istringstream fields(line);
  std::string field;
  for (int i = 0; i < 5; ++i) {
    if (!(fields >> field)) return false;
  }
  mount.point = unescaped(field);
  mount.type.clear();
  while (fields >> field) {
    if (field == "-") {
      if (fields >> field) mount.type = unescaped(field);
      break;
    }
  }
  return true;
}

bool holds(const std::string& mount, const std::string& path) {
  if (mount.empty() || mount[0] != '/' || path.compare(0, mount.size(), mount) != 0) return false;
  return path.size() == mount.size() || mount.back() == '/' || path[mount.size()] == '/';
}

}  // namespace

std::vector<Mount> mounts_in(const std::string& mountinfo) {
  std::vector<Mount> mounts;
  std::istringstream lines(mountinfo);
  std::string line;
  Mount mount;
  while (std::getline(lines, line)) {
    if (parse_line(line, mount)) mounts.push_back(mount);
  }
  return mounts;
}

const Mount* mount_holding(const std::vector<Mount>& mounts, const std::string& path) {
  if (path.empty() || path[0] != '/') return nullptr;
  const Mount* best = nullptr;
  for (const Mount& mount : mounts) {
    if ((best == nullptr || mount.point.size() >= best->point.size()) && holds(mount.point, path)) best = &mount;
  }
  return best;
}

std::string mount_point_in(const std::string& mountinfo, const std::string& path) {
  const std::vector<Mount> mounts = mounts_in(mountinfo);
  const Mount* mount = mount_holding(mounts, path);
  return mount == nullptr ? std::string() : mount->point;
}

bool local_file_system(const std::string& type) {
  static constexpr std::array<std::string_view, 17> kLocal = {
      "btrfs", "devtmpfs", "erofs", "ext2", "ext3",     "ext4",  "f2fs", "jfs", "overlay",
      "proc",  "ramfs",    "sysfs", "tmpfs", "squashfs", "xfs",  "zfs",  "bcachefs",
  };
  return std::find(kLocal.begin(), kLocal.end(), type) != kLocal.end();
}

}  // namespace orvik::platform::posix
