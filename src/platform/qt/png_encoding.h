// A PNG file of a small picture, written for speed rather than size: the
// shared thumbnail cache gets one on every decode, so each row is filtered
// against the row above only (no per-row filter search) and compressed
// with zlib's fastest level.
#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace orvik::platform::qt {

// 8-bit RGB, or RGBA when `image` has an alpha channel; empty when the
// image is null or zlib fails.
std::vector<std::uint8_t> encode_png(const QImage& image);

}  // namespace orvik::platform::qt
