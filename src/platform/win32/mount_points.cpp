#include "platform/root_access.h"

namespace orvik::platform {

// Drive letters and network shares name their roots in the path itself.
std::string mount_point_of(const std::string&) { return {}; }

}  // namespace orvik::platform
