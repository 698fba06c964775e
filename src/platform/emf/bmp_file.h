// BMP files: a 14-byte file header ("BM", sizes, where the pixels start)
// in front of a DIB, which is checked as the DIBs of metafile records are.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/emf/dib.h"

namespace orvik::platform::emf {

inline constexpr std::size_t kBmpFileHeaderSize = 14;

struct BmpPicture {
  DibView pixels;  // views into the file's bytes
  std::uint32_t header_size = 0;
};

// True when `start` (at least two bytes) begins as a BMP file does.
bool looks_like_bmp(std::span<const std::uint8_t> start);

// Nothing when the bytes are not a BMP file, its header or pixels lie
// outside them, or its format is one that read_dib does not take.
std::optional<BmpPicture> read_bmp_file(std::span<const std::uint8_t> file);

}  // namespace orvik::platform::emf
