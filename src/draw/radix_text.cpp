/*
 * Collects digits from the lowest up and reverses them; padding is added to the finished text.
 */
#include "draw/radix_text.h"

#include <algorithm>

namespace orvik {

std::string ToRadixText(std::uint32_t value, int base) {
  const auto radix = static_cast<std::uint32_t>(std::clamp(base, 2, 36));
  std::string digits;
  // Testing after the first digit makes 0 yield one digit.
  do {
    const std::uint32_t d = value % radix;
    digits.push_back(static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10));
    value /= radix;
  } while (value != 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::string ToRadixTextPadded(std::uint32_t value, int base, int width) {
  std::string text = ToRadixText(value, base);
  // Compared as int, so a negative width adds nothing.
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

}  // namespace orvik
