/*
 * Settles the sizes first, then reads the DIB, converts the source rectangle to rows counted from
 * the top and lets emf::resample fill the buffer with its area filter. The header is filled in
 * last, to describe those pixels.
 */
#include "platform/win32/halftone_reduction.h"

#include "platform/emf/dib.h"
#include "platform/emf/resample.h"

namespace orvik::platform::win32 {

std::optional<AveragedDib> average_reduction(const Rect& dest, const Rect& source, const void* bits,
                                             std::span<const std::uint8_t> info) {
  const std::int32_t width = dest.width(), height = dest.height();
  if (width <= 0 || height <= 0 || width > source.width() || height > source.height()) return std::nullopt;
  if (width == source.width() && height == source.height()) return std::nullopt;
  const std::optional<emf::DibLayout> layout = emf::read_dib_layout(info);
  if (!layout || bits == nullptr) return std::nullopt;
  // The pointer comes without a length, so the header decides it: the caller must supply at least
  // bits_size bytes.
  const std::optional<emf::DibView> dib = emf::read_dib(info, {static_cast<const std::uint8_t*>(bits), layout->bits_size});
  if (!dib) return std::nullopt;
  emf::SourceRegion region{source.left, source.top, source.width(), source.height()};
  // In a 100-row bitmap, rows 10 to 30 from the bottom start at 100 - 30 = 70 from the top.
  if (dib->bottom_up) region.y = dib->height - source.bottom;

  AveragedDib averaged;
  averaged.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (!emf::resample(*dib, region, width, height, {0, 0, width, height}, emf::Filter::Area, false,
                     averaged.pixels.data(), static_cast<std::size_t>(width)))
    return std::nullopt;
  BITMAPINFOHEADER& header = averaged.info.bmiHeader;
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = -height;  // top-down, as the pixels come
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  return averaged;
}

}  // namespace orvik::platform::win32
