// Rebuilding an .ico file from a compiled icon group and its icon images, so
// that a toolkit that reads .ico files can load the program's icon.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/winres/res_file.h"

namespace orvik::platform::winres {

// Empty when the group or one of its images is missing or damaged.
std::vector<std::uint8_t> ico_file_from_group(const std::vector<ResEntry>& entries, std::uint16_t group_id);

}  // namespace orvik::platform::winres
