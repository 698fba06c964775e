#include "support/surface_pixels.h"

#include <algorithm>
#include <cstdlib>

#include "platform/emf/dib.h"

namespace orvik::testing {

Surface::Surface(std::int32_t w, std::int32_t h, int bits, std::uint8_t fill) : width(w), height(h), bit_count(bits) {
  if (surface.CreateSurface({w, h}, bits)) surface.FillBytes(fill);
}

namespace {
const std::uint8_t* pixel(const Memory_DC& surface, std::int32_t width, std::int32_t height, int bit_count,
                          std::int32_t x, std::int32_t y) {
  const std::size_t stride = platform::emf::dib_stride(width, static_cast<std::uint16_t>(bit_count));
  return surface.Bits() + stride * static_cast<std::size_t>(height - 1 - y) + static_cast<std::size_t>(x) * (bit_count / 8);
}
}  // namespace

platform::Colour Surface::at(std::int32_t x, std::int32_t y) const {
  const std::uint8_t* p = pixel(surface, width, height, bit_count, x, y);
  return platform::rgb(p[2], p[1], p[0]);
}

std::uint8_t Surface::alpha_at(std::int32_t x, std::int32_t y) const {
  return bit_count == 32 ? pixel(surface, width, height, bit_count, x, y)[3] : 255;
}

bool colours_near(platform::Colour a, platform::Colour b, int tolerance) {
  return std::abs(static_cast<int>(platform::red_of(a)) - static_cast<int>(platform::red_of(b))) <= tolerance &&
         std::abs(static_cast<int>(platform::green_of(a)) - static_cast<int>(platform::green_of(b))) <= tolerance &&
         std::abs(static_cast<int>(platform::blue_of(a)) - static_cast<int>(platform::blue_of(b))) <= tolerance;
}

std::optional<platform::Rect> Surface::box_of(platform::Colour colour, int tolerance) const {
  std::optional<platform::Rect> box;
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) {
      if (!colours_near(at(x, y), colour, tolerance)) continue;
      if (!box) box = platform::Rect{x, y, x + 1, y + 1};
      box->left = std::min(box->left, x), box->top = std::min(box->top, y);
      box->right = std::max(box->right, x + 1), box->bottom = std::max(box->bottom, y + 1);
    }
  return box;
}

std::int32_t Surface::count_of(platform::Colour colour, int tolerance) const {
  std::int32_t count = 0;
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) count += colours_near(at(x, y), colour, tolerance) ? 1 : 0;
  return count;
}

}  // namespace orvik::testing
