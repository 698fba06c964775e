// Reading the mount points out of the text of /proc/self/mountinfo.
#pragma once

#include <string>

namespace orvik::platform::posix {

// The longest mount point in `mountinfo` that is `path` itself or a folder
// above it; empty when `path` is not absolute or no line names one.
std::string mount_point_in(const std::string& mountinfo, const std::string& path);

}  // namespace orvik::platform::posix
