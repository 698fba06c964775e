#include "platform/win32/halftone_reduction.h"

#include "platform/emf/dib.h"
#include "platform/emf/resample.h"

namespace orvik::platform::win32 {
namespace {

void put32(std::vector<std::uint8_t>& to, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) to[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::optional<AveragedDib> average_reduction(const Rect& dest, const Rect& source, const void* bits,
                                             std::span<const std::uint8_t> info) {
  const std::int32_t width = dest.width(), height = dest.height();
  if (width <= 0 || height <= 0 || width > source.width() || height > source.height()) return std::nullopt;
  if (width == source.width() && height == source.height()) return std::nullopt;
  const std::optional<emf::DibLayout> layout = emf::read_dib_layout(info);
  if (!layout || bits == nullptr) return std::nullopt;
  const std::optional<emf::DibView> dib = emf::read_dib(info, {static_cast<const std::uint8_t*>(bits), layout->bits_size});
  if (!dib) return std::nullopt;
  emf::SourceRegion region{source.left, source.top, source.width(), source.height()};
  if (dib->bottom_up) region.y = dib->height - source.bottom;

  AveragedDib averaged;
  averaged.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (!emf::resample(*dib, region, width, height, {0, 0, width, height}, emf::Filter::Area, false,
                     averaged.pixels.data(), static_cast<std::size_t>(width)))
    return std::nullopt;
  averaged.info.assign(40, 0);
  put32(averaged.info, 0, 40);
  put32(averaged.info, 4, static_cast<std::uint32_t>(width));
  put32(averaged.info, 8, static_cast<std::uint32_t>(-height));  // negative: top-down, as the pixels come
  averaged.info[12] = 1;
  averaged.info[14] = 32;
  return averaged;
}

}  // namespace orvik::platform::win32
