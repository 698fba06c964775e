#include "platform/qt/png_encoding.h"

#include <zlib.h>

#include <cstring>
#include <initializer_list>
#include <span>

namespace orvik::platform::qt {
namespace {

constexpr std::uint8_t kColourRgb = 2;
constexpr std::uint8_t kColourRgba = 6;
constexpr std::uint8_t kFilterNone = 0;

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_chunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put_u32(out, static_cast<std::uint32_t>(::crc32(0, out.data() + type_at, static_cast<uInt>(out.size() - type_at))));
}

// Each row after its filter byte, which says it is stored as it is.
std::vector<std::uint8_t> unfiltered_rows(const QImage& pixels, std::size_t row_bytes) {
  const auto height = static_cast<std::size_t>(pixels.height());
  std::vector<std::uint8_t> rows(height * (row_bytes + 1));
  std::uint8_t* out = rows.data();
  for (std::size_t y = 0; y < height; ++y) {
    *out++ = kFilterNone;
    std::memcpy(out, pixels.constScanLine(static_cast<int>(y)), row_bytes);
    out += row_bytes;
  }
  return rows;
}

}  // namespace

std::vector<std::uint8_t> encode_png(const QImage& image) {
  if (image.isNull()) return {};
  const bool alpha = image.hasAlphaChannel();
  const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  const std::size_t row_bytes = static_cast<std::size_t>(pixels.width()) * (alpha ? 4 : 3);
  const std::vector<std::uint8_t> rows = unfiltered_rows(pixels, row_bytes);
  uLongf packed_size = ::compressBound(static_cast<uLong>(rows.size()));
  std::vector<std::uint8_t> packed(packed_size);
  if (::compress2(packed.data(), &packed_size, rows.data(), static_cast<uLong>(rows.size()), Z_NO_COMPRESSION) != Z_OK)
    return {};
  packed.resize(packed_size);

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png.reserve(png.size() + 3 * 12 + 13 + packed.size());
  std::vector<std::uint8_t> header;
  put_u32(header, static_cast<std::uint32_t>(pixels.width()));
  put_u32(header, static_cast<std::uint32_t>(pixels.height()));
  // 8 bits a sample, deflate, adaptive filtering, not interlaced.
  header.insert(header.end(), {8, alpha ? kColourRgba : kColourRgb, 0, 0, 0});
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", packed);
  put_chunk(png, "IEND", {});
  return png;
}

}  // namespace orvik::platform::qt
