// A surface reduced by area averaging: every pixel the mean of the surface
// pixels it covers, weighted by how much of each it covers. Memory_DC::Draw
// reduces with it rather than leave the reduction to the platform's
// halftoning stretch, which Wine's GDI does not average (it drops pixels).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvik {

// A top-down 32-bit DIB: its BITMAPINFOHEADER and its pixels.
struct ReducedSurface {
  std::vector<std::uint8_t> info;
  std::vector<std::uint32_t> pixels;
};

// `info` and `bits` describe the surface (a BITMAPINFO and its pixels);
// nothing when they do not, or when width × height is not a reduction of
// the surface on both sides.
std::optional<ReducedSurface> ReduceSurface(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                                            std::int32_t width, std::int32_t height);

}  // namespace orvik
