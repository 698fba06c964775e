// Scaling a DIB the way GDI's stretch modes do. Halftone (Area): a
// reduction makes every target pixel the area-weighted mean of the source
// pixels it covers (a box filter), which keeps a picture smooth when it is
// reduced several times; an enlargement interpolates linearly between
// neighbouring pixels. BLACKONWHITE (AndScans): a reduction ANDs the
// source pixels whose centres fall in one target pixel, so that dark lines
// stay; an enlargement repeats pixels. Nearest stands for the other modes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/emf/dib.h"

namespace orvik::platform::emf {

enum class Filter { Area, Nearest, AndScans };

// A source region in picture pixels counted from the top; parts outside
// the bitmap repeat its edge pixels.
struct SourceRegion {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
};

// The part [x0, x1) × [y0, y1) of a target of target_width × target_height
// pixels that is to be produced.
struct TargetWindow {
  std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::int32_t width() const { return x1 - x0; }
  std::int32_t height() const { return y1 - y0; }
};

// Writes the window's pixels as 0xAARRGGBB, row after row, `out_stride`
// pixels apart. Alpha is 255 unless `keep_alpha` and the DIB has 32 bits.
// False (and nothing written) when a size is not positive.
bool resample(const DibView& dib, const SourceRegion& source, std::int32_t target_width, std::int32_t target_height,
              const TargetWindow& window, Filter filter, bool keep_alpha, std::uint32_t* out, std::size_t out_stride);

}  // namespace orvik::platform::emf
