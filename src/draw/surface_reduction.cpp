/*
 * Makes a smaller 32-bit copy of a DIB by area-filtered resampling and writes a fresh header to go
 * with it. Unreadable input or a failed resample gives no result.
 */
#include "draw/surface_reduction.h"

#include "platform/emf/dib.h"
#include "platform/emf/resample.h"

namespace orvik {
namespace {

// Lowest byte first: 0x0102 is stored as 02 01 00 00.
void put32(std::vector<std::uint8_t>& to, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) to[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::optional<ReducedSurface> ReduceSurface(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                                            std::int32_t width, std::int32_t height) {
  const std::optional<platform::emf::DibView> dib = platform::emf::read_dib(info, bits);
  // Equal sides pass; only enlarging either side is refused.
  if (!dib || width <= 0 || height <= 0 || width > dib->width || height > dib->height) return std::nullopt;
  ReducedSurface reduced;
  reduced.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (!platform::emf::resample(*dib, {0, 0, dib->width, dib->height}, width, height, {0, 0, width, height},
                               platform::emf::Filter::Area, false, reduced.pixels.data(),
                               static_cast<std::size_t>(width)))
    return std::nullopt;
  reduced.info.assign(40, 0);
  put32(reduced.info, 0, 40);
  put32(reduced.info, 4, static_cast<std::uint32_t>(width));
  // A height of 50 is stored as -50, the bytes of 0xFFFFFFCE.
  put32(reduced.info, 8, static_cast<std::uint32_t>(-height));  // negative: top-down, as the pixels come
  // Planes and bit count are 16-bit fields; their high bytes are already zero from the assign.
  reduced.info[12] = 1;
  reduced.info[14] = 32;
  return reduced;
}

}  // namespace orvik
