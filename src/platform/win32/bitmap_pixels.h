// A GDI bitmap's pixels read out as 32-bit BGRA words, top row first, and
// the header that describes such a block to GDI.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geometry.h"

namespace orvik::platform::win32 {

struct BitmapPixels {
  Size size;
  std::vector<std::uint32_t> pixels;  // size.width * size.height words
};

// Null when GDI cannot read the bitmap (or it has no pixels). The bitmap
// must not be selected into a context.
std::optional<BitmapPixels> read_bitmap_pixels(HBITMAP bitmap);

// A 32-bit top-down BITMAPINFOHEADER of `size`, as a byte block.
std::vector<std::uint8_t> top_down_32bit_info(Size size);

}  // namespace orvik::platform::win32
