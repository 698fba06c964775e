// Comparing names without regard to the letter case of A to Z. Stepping is
// by character, so a trail byte of a two-byte character (which may be
// 0x41 to 0x5A in Shift-JIS) is not a letter and stays as it is.
#pragma once

#include <string>

namespace orvik {

std::string to_lower(const std::string& text);
bool same_name(const std::string& a, const std::string& b);

}  // namespace orvik
