// A photo-like 512 × 512 24-bit picture for the row paint benchmarks:
// smooth shading with fine texture, so that PNG cannot shrink it to
// nothing and a reduction has real work in every pixel.
#pragma once

#include <QImage>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/drawing.h"

namespace orvik::bench {

struct PhotoLikePicture {
  std::vector<std::uint8_t> info = std::vector<std::uint8_t>(40, 0);
  std::vector<std::uint8_t> bits = std::vector<std::uint8_t>(512 * 512 * 3);

  PhotoLikePicture() {
    const std::int32_t header[] = {40, 512, 512};
    std::memcpy(info.data(), header, sizeof header);
    info[12] = 1, info[14] = 24;
    std::uint32_t noise = 12345;
    for (int y = 0; y < 512; ++y)
      for (int x = 0; x < 512; ++x) {
        noise = noise * 1103515245u + 12345u;
        std::uint8_t* p = &bits[(y * 512 + x) * 3];
        const int grain = static_cast<int>((noise >> 16) & 15);
        p[0] = static_cast<std::uint8_t>((x / 2 + grain) & 0xFF);
        p[1] = static_cast<std::uint8_t>((y / 2 + grain) & 0xFF);
        p[2] = static_cast<std::uint8_t>(((x + y) / 4 + grain) & 0xFF);
      }
  }

  // Drawn as a thumbnail recording draws its picture.
  void draw(platform::DrawingContext& dc) const {
    dc.set_stretch_mode(platform::StretchMode::Halftone);
    dc.stretch_dib_bits({0, 0, 512, 512}, {0, 0, 512, 512}, bits.data(), info, platform::kSrcCopy);
  }

  QImage image() const {
    QImage out(512, 512, QImage::Format_RGB32);
    for (int y = 0; y < 512; ++y)
      for (int x = 0; x < 512; ++x) {
        const std::uint8_t* p = &bits[((511 - y) * 512 + x) * 3];
        out.setPixel(x, y, qRgb(p[2], p[1], p[0]));
      }
    return out;
  }
};

inline const PhotoLikePicture& photo_like_picture() {
  static const PhotoLikePicture picture;
  return picture;
}

}  // namespace orvik::bench
