#include "platform/root_access.h"
#include "platform/win32/drive_types.h"

namespace orvik::platform {

// Drive letters and network shares name their roots in the path itself.
std::string mount_point_of(const std::string&) { return {}; }

bool root_answers_at_once(const std::string& root) {
  if (root.empty()) return false;
  const UINT type = win32::kept_drive_type(root);
  return type == DRIVE_FIXED || type == DRIVE_RAMDISK;
}

}  // namespace orvik::platform
