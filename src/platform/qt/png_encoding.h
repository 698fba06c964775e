// A PNG file of a small picture, written for speed rather than size: the
// shared thumbnail cache gets one on every decode, where even zlib's
// fastest level or Huffman coding alone would cost about as much as the
// rest of the thumbnail beside a BMP's decode. So the rows go in unfiltered
// and stored, as deflate's uncompressed blocks: at most 256 KB a file.
#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace orvik::platform::qt {

// 8-bit RGB, or RGBA when `image` has an alpha channel; empty when the
// image is null or zlib fails.
std::vector<std::uint8_t> encode_png(const QImage& image);

}  // namespace orvik::platform::qt
