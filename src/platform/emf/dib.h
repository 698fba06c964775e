// A checked view of a device-independent bitmap held in someone else's
// bytes (an EMF record, a DIB section): the header is validated once, every
// row then lies inside the given bytes. Pixel size is capped so that no
// caller allocates for a bitmap that a file merely claims.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace orvik::platform::emf {

// Largest bitmap accepted: 64 M pixels, sides up to 32768.
inline constexpr std::uint64_t kMaxDibPixels = 64ull * 1024 * 1024;
inline constexpr std::int32_t kMaxDibSide = 32768;

struct DibView {
  std::int32_t width = 0;
  std::int32_t height = 0;  // always positive
  bool bottom_up = true;
  std::uint16_t bit_count = 0;
  std::uint32_t masks[3] = {0, 0, 0};  // red, green, blue for 16 and 32 bits
  std::span<const std::uint8_t> palette;  // RGBQUAD entries
  std::span<const std::uint8_t> bits;
  std::size_t stride = 0;

  // The bytes of row y, counted from the top of the picture.
  const std::uint8_t* row(std::int32_t y) const {
    const std::int32_t stored = bottom_up ? height - 1 - y : y;
    return bits.data() + static_cast<std::size_t>(stored) * stride;
  }
  std::size_t palette_entries() const { return palette.size() / 4; }
};

// A top-down 32-bit view of pixels the player composed itself (blue,
// green, red, alpha bytes, rows `width` pixels apart).
DibView composed_dib(std::span<const std::uint8_t> bytes, std::int32_t width, std::int32_t height);

// Bytes per row of a DIB: bit_count × width bits rounded up to 4 bytes.
std::size_t dib_stride(std::int32_t width, std::uint16_t bit_count);

// What a BITMAPINFO header says about the bitmap's size and layout.
struct DibLayout {
  std::int32_t width = 0;
  std::int32_t height = 0;  // as stored: negative for top-down
  std::uint16_t bit_count = 0;
  std::uint32_t compression = 0;
  std::uint32_t colours_used = 0;
  std::size_t header_size = 0;
  std::size_t info_size = 0;  // header, bit-field masks and colour table
  std::size_t stride = 0;
  std::size_t bits_size = 0;  // stride × rows
};

// Nothing when the header is short or malformed, the bit count is not 1,
// 4, 8, 16, 24 or 32, the sizes exceed the caps, or `info` is shorter than
// the header and colour table it announces.
std::optional<DibLayout> read_dib_layout(std::span<const std::uint8_t> info);

// Reads a BITMAPINFO (`info`: header and colour table) describing `bits`
// (DIB_RGB_COLORS). Nothing when the header is malformed, its format is not
// one we draw (compressed other than bit fields), it exceeds the caps, or
// `bits` is too short for its rows.
std::optional<DibView> read_dib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits);

// The scan lines that a SetDIBitsToDevice record carries: `scans` lines
// from `first_scan` (numbered as stored, from the bottom of a bottom-up
// bitmap), of which `bits` may hold fewer; the view holds the whole lines
// present, and `top` is the first one's row counted from the picture's top.
struct DibBand {
  DibView view;
  std::int32_t top = 0;
  std::int32_t full_height = 0;  // rows of the whole bitmap
};
std::optional<DibBand> read_dib_band(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                                     std::uint32_t first_scan, std::uint32_t scans);

// A monochrome mask of MaskBlt and PlgBlt, read as its bits are stored
// (a colour table, if any, does not matter): a set bit selects the
// foreground operation. Nothing when the header is not that of a 1-bit
// bitmap within the caps or `bits` is too short.
struct MaskView {
  std::int32_t width = 0, height = 0;
  bool bottom_up = true;
  std::size_t stride = 0;
  std::span<const std::uint8_t> bits;
  // Pixel x of row y (from the top); outside the mask nothing is set.
  bool set(std::int64_t x, std::int64_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const std::int64_t stored = bottom_up ? height - 1 - y : y;
    return (bits[static_cast<std::size_t>(stored) * stride + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
  }
};
std::optional<MaskView> read_mask(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits);

// Row y (from the top) as 32-bit 0xAARRGGBB pixels, `width` of them. The
// alpha byte is 255 except for 32-bit pixels with `keep_alpha`.
void convert_row(const DibView& dib, std::int32_t y, bool keep_alpha, std::uint32_t* out);

}  // namespace orvik::platform::emf
