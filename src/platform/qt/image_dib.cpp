#include "platform/qt/image_dib.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace orvik::platform::qt {

std::unique_ptr<DibSection> dib_from_image(const QImage& image) {
  if (image.isNull()) return nullptr;
  // An opaque decode (RGB32) has the section's layout but for its alpha
  // byte, which the copy sets: a conversion would copy every pixel twice.
  const bool opaque = image.format() == QImage::Format_RGB32;
  const QImage pixels = opaque ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const std::int32_t width = pixels.width();
  const std::int32_t height = pixels.height();
  std::vector<std::uint8_t> info(40, 0);
  const std::int32_t header[] = {40, width, height};
  std::memcpy(info.data(), header, sizeof header);
  info[12] = 1;   // planes
  info[14] = 32;  // bits per pixel; compression stays BI_RGB
  std::unique_ptr<DibSection> dib = create_dib_section(info);
  if (!dib) return nullptr;
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* row = dib->bits() + static_cast<std::size_t>(height - 1 - y) * row_bytes;
    if (!opaque) {
      std::memcpy(row, pixels.constScanLine(y), row_bytes);
      continue;
    }
    const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint32_t pixel = from[x] | 0xFF000000u;
      std::memcpy(row + static_cast<std::size_t>(x) * 4, &pixel, 4);
    }
  }
  return dib;
}

}  // namespace orvik::platform::qt
