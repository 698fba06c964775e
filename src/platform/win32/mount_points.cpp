#include "platform/root_access.h"
#include "platform/win32/drive_types.h"

namespace orvik::platform {

// Drive letters and network shares name their roots in the path itself.
std::string mount_point_of(const std::string&) { return {}; }

bool root_answers_at_once(const std::string& root) { return !root.empty() && win32::drive_is_local(root); }

}  // namespace orvik::platform
