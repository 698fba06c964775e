// Unsigned numbers as text in a base from 2 to 36, lower-case digits.
#pragma once

#include <cstdint>
#include <string>

namespace orvik {

// `base` is clamped to 2..36; no sign, no prefix; 0 gives "0".
std::string ToRadixText(std::uint32_t value, int base);
// As ToRadixText, with '0' in front up to `width` characters; longer texts
// are not cut.
std::string ToRadixTextPadded(std::uint32_t value, int base, int width);

}  // namespace orvik
