// Reading back what was drawn into a Memory_DC surface (24 or 32 bits,
// bottom-up), and finding where a colour landed.
#pragma once

#include <cstdint>
#include <optional>

#include "draw/memory_dc.h"
#include "platform/drawing.h"

namespace orvik::testing {

// A 24- or 32-bit surface of the given size, every byte `fill`.
struct Surface {
  Surface(std::int32_t width, std::int32_t height, int bit_count = 24, std::uint8_t fill = 0);
  platform::Colour at(std::int32_t x, std::int32_t y) const;
  std::uint8_t alpha_at(std::int32_t x, std::int32_t y) const;
  platform::MemoryContext& dc() { return *surface.SurfaceDC(); }
  // The smallest rectangle (right/bottom exclusive) holding every pixel
  // whose colour is within `tolerance` of `colour` in each channel.
  std::optional<platform::Rect> box_of(platform::Colour colour, int tolerance = 0) const;
  std::int32_t count_of(platform::Colour colour, int tolerance = 0) const;

  Memory_DC surface;
  const std::int32_t width;
  const std::int32_t height;
  const int bit_count;
};

bool colours_near(platform::Colour a, platform::Colour b, int tolerance);

}  // namespace orvik::testing
