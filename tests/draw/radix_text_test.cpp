/*
 * Checks the text of unsigned 32-bit numbers in various bases against a table, including bases
 * outside 2 to 36 (5 in base 1 reads as binary 101) and widths shorter than the digits, which cut
 * nothing off.
 */
#include "draw/radix_text.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

struct RadixCase {
  std::uint32_t value;
  int base;
  int width;  // -1: unpadded
  const char* text;
};

TEST(RadixText, DigitsBasesAndPadding) {
  const RadixCase cases[] = {
      {87, 16, 8, "00000057"},  {255, 16, -1, "ff"},        {5, 1, -1, "101"},        {0, 10, -1, "0"},
      {0, 16, 3, "000"},        {35, 36, -1, "z"},          {36, 36, -1, "10"},       {10, 37, -1, "a"},
      {7, -5, -1, "111"},       {0xFFFFFFFFu, 16, -1, "ffffffff"}, {0xFFFFFFFFu, 2, 8, "11111111111111111111111111111111"},
      {0xFFFFFFFFu, 36, -1, "1z141z3"}, {255, 16, 1, "ff"}, {255, 2, 10, "0011111111"}, {1234567890, 10, 12, "001234567890"},
      {6, 16, 0, "6"},          {6, 16, -3, "6"},
  };
  for (const RadixCase& c : cases) {
    // Any negative width, -3 as well as -1, takes the unpadded function; 0 goes to the padded one.
    const std::string text = c.width < 0 ? ToRadixText(c.value, c.base) : ToRadixTextPadded(c.value, c.base, c.width);
    EXPECT_EQ(text, c.text) << c.value << " base " << c.base << " width " << c.width;
  }
}

}  // namespace
}  // namespace orvik
