// GDI's halftone reduction done as an area average. Windows averages when
// it reduces in HALFTONE mode; Wine's GDI drops pixels instead, so a thin
// line in a thumbnail comes out whole or not at all. The GDI context
// averages such a reduction itself and has GDI copy the result.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/geometry.h"

namespace orvik::platform::win32 {

// A top-down 32-bit DIB: its header and its pixels.
struct AveragedDib {
  BITMAPINFO info = {};
  std::vector<std::uint32_t> pixels;
};

// `source` of the DIB (`info`, `bits`; rows counted from the bottom of a
// bottom-up bitmap, as StretchDIBits counts them) averaged into the size
// of `dest`. Nothing unless that reduces at least one side and enlarges
// or mirrors none, or when the DIB cannot be read.
std::optional<AveragedDib> average_reduction(const Rect& dest, const Rect& source, const void* bits,
                                             std::span<const std::uint8_t> info);

}  // namespace orvik::platform::win32
