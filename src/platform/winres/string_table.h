// Reading one string of a compiled string table: strings are kept in blocks
// of sixteen, block n + 1 holding the ids 16n to 16n + 15.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/winres/res_file.h"

namespace orvik::platform::winres {

// The UTF-16 text of string `id`; empty when it is missing or damaged.
std::u16string find_string(const std::vector<ResEntry>& entries, std::uint16_t id);

}  // namespace orvik::platform::winres
