#include "platform/emf/dib.h"

#include <algorithm>
#include <bit>

#include "platform/emf/emf_records.h"
#include "platform/winres/byte_reader.h"

namespace orvik::platform::emf {
namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitFields = 3;

// Scales a masked channel to 8 bits.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask >> shift);
  std::uint32_t value = (pixel & mask) >> shift;
  if (bits >= 8) return value >> (bits - 8);
  // Repeat the high bits into the low ones: 5 bits of 31 give 255.
  std::uint32_t out = 0;
  for (int filled = 0; filled < 8; filled += bits) out = (out << bits) | value;
  const int total = ((8 + bits - 1) / bits) * bits;
  return (out >> (total - 8)) & 0xFF;
}

std::uint32_t from_palette(const DibView& dib, std::uint32_t index) {
  if (index >= dib.palette_entries()) return 0xFF000000;
  const std::uint8_t* entry = dib.palette.data() + index * 4;
  return 0xFF000000u | (std::uint32_t{entry[2]} << 16) | (std::uint32_t{entry[1]} << 8) | entry[0];
}

// The view of a bitmap that `layout` describes, without its pixel data.
std::optional<DibView> view_of(const DibLayout& layout, std::span<const std::uint8_t> info) {
  const std::uint16_t bit_count = layout.bit_count;
  if (layout.compression != kBiRgb && !(layout.compression == kBiBitFields && (bit_count == 16 || bit_count == 32)))
    return std::nullopt;
  DibView dib;
  dib.width = layout.width;
  dib.bottom_up = layout.height > 0;
  dib.height = layout.height > 0 ? layout.height : -layout.height;
  dib.bit_count = bit_count;
  if (layout.compression == kBiBitFields) {
    winres::ByteReader in(info);
    in.seek(kBitmapInfoHeaderSize);
    if (!in.u32(dib.masks[0]) || !in.u32(dib.masks[1]) || !in.u32(dib.masks[2])) return std::nullopt;
  } else if (bit_count == 16) {
    dib.masks[0] = 0x7C00, dib.masks[1] = 0x03E0, dib.masks[2] = 0x001F;
  } else if (bit_count == 32) {
    dib.masks[0] = 0xFF0000, dib.masks[1] = 0xFF00, dib.masks[2] = 0xFF;
  }
  if (bit_count <= 8) {
    const std::size_t table = layout.header_size + (layout.compression == kBiBitFields ? 12 : 0);
    dib.palette = info.subspan(table, layout.info_size - table);
  }
  dib.stride = layout.stride;
  return dib;
}

}  // namespace

std::size_t dib_stride(std::int32_t width, std::uint16_t bit_count) {
  const std::uint64_t bits = static_cast<std::uint64_t>(width < 0 ? -static_cast<std::int64_t>(width) : width) * bit_count;
  return static_cast<std::size_t>((bits + 31) / 32 * 4);
}

DibView composed_dib(std::span<const std::uint8_t> bytes, std::int32_t width, std::int32_t height) {
  DibView dib;
  dib.width = width, dib.height = height, dib.bottom_up = false, dib.bit_count = 32;
  dib.masks[0] = 0xFF0000, dib.masks[1] = 0xFF00, dib.masks[2] = 0xFF;
  dib.stride = static_cast<std::size_t>(width) * 4;
  dib.bits = bytes;
  return dib;
}

std::optional<DibLayout> read_dib_layout(std::span<const std::uint8_t> info) {
  winres::ByteReader in(info);
  std::uint32_t header_size = 0, raw_width = 0, raw_height = 0, compression = 0, skipped = 0, colours_used = 0;
  std::uint16_t planes = 0, bit_count = 0;
  if (!in.u32(header_size) || !in.u32(raw_width) || !in.u32(raw_height) || !in.u16(planes) || !in.u16(bit_count) ||
      !in.u32(compression) || !in.u32(skipped) || !in.u32(skipped) || !in.u32(skipped) || !in.u32(colours_used))
    return std::nullopt;
  DibLayout layout;
  layout.width = static_cast<std::int32_t>(raw_width);
  layout.height = static_cast<std::int32_t>(raw_height);
  layout.bit_count = bit_count;
  layout.compression = compression;
  layout.colours_used = colours_used;
  layout.header_size = header_size;
  if (header_size < kBitmapInfoHeaderSize || header_size > info.size()) return std::nullopt;
  if (layout.width <= 0 || layout.height == 0 || layout.height == INT32_MIN) return std::nullopt;
  const std::int32_t rows = layout.height < 0 ? -layout.height : layout.height;
  if (layout.width > kMaxDibSide || rows > kMaxDibSide ||
      static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(rows) > kMaxDibPixels)
    return std::nullopt;
  switch (bit_count) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return std::nullopt;
  }
  std::size_t length = header_size;
  // A plain 40-byte header is followed by the three masks; larger headers hold them.
  if (compression == kBiBitFields && header_size == kBitmapInfoHeaderSize) length += 12;
  if (bit_count <= 8) {
    const std::uint32_t most = 1u << bit_count;
    length += 4ull * (colours_used == 0 || colours_used > most ? most : colours_used);
  }
  if (length > info.size()) return std::nullopt;
  layout.info_size = length;
  layout.stride = dib_stride(layout.width, bit_count);
  layout.bits_size = layout.stride * static_cast<std::size_t>(rows);
  return layout;
}

std::optional<DibView> read_dib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits) {
  const std::optional<DibLayout> layout = read_dib_layout(info);
  if (!layout || bits.size() < layout->bits_size) return std::nullopt;
  std::optional<DibView> dib = view_of(*layout, info);
  if (dib) dib->bits = bits.first(layout->bits_size);
  return dib;
}

std::optional<DibBand> read_dib_band(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits,
                                     std::uint32_t first_scan, std::uint32_t scans) {
  const std::optional<DibLayout> layout = read_dib_layout(info);
  if (!layout) return std::nullopt;
  std::optional<DibView> dib = view_of(*layout, info);
  if (!dib) return std::nullopt;
  const auto rows = static_cast<std::uint32_t>(dib->height);
  if (first_scan >= rows) return std::nullopt;
  const std::uint64_t present = std::min<std::uint64_t>({scans, rows - first_scan, bits.size() / layout->stride});
  if (present == 0) return std::nullopt;
  DibBand band{*dib, 0, dib->height};
  band.view.height = static_cast<std::int32_t>(present);
  band.view.bits = bits.first(static_cast<std::size_t>(present) * layout->stride);
  band.top = static_cast<std::int32_t>(dib->bottom_up ? rows - first_scan - present : first_scan);
  return band;
}

std::optional<MaskView> read_mask(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits) {
  winres::ByteReader in(info);
  std::uint32_t header_size = 0, raw_width = 0, raw_height = 0;
  std::uint16_t planes = 0, bit_count = 0;
  if (!in.u32(header_size) || !in.u32(raw_width) || !in.u32(raw_height) || !in.u16(planes) || !in.u16(bit_count))
    return std::nullopt;
  MaskView mask;
  mask.width = static_cast<std::int32_t>(raw_width);
  const auto height = static_cast<std::int32_t>(raw_height);
  if (header_size < kBitmapInfoHeaderSize || bit_count != 1 || mask.width <= 0 || mask.width > kMaxDibSide ||
      height == 0 || height == INT32_MIN || (height < 0 ? -height : height) > kMaxDibSide)
    return std::nullopt;
  mask.height = height < 0 ? -height : height;
  mask.bottom_up = height > 0;
  mask.stride = dib_stride(mask.width, 1);
  const std::size_t size = mask.stride * static_cast<std::size_t>(mask.height);
  if (bits.size() < size) return std::nullopt;
  mask.bits = bits.first(size);
  return mask;
}

void convert_row(const DibView& dib, std::int32_t y, bool keep_alpha, std::uint32_t* out) {
  const std::uint8_t* p = dib.row(y);
  switch (dib.bit_count) {
    case 1:
      for (std::int32_t x = 0; x < dib.width; ++x) out[x] = from_palette(dib, (p[x >> 3] >> (7 - (x & 7))) & 1);
      break;
    case 4:
      for (std::int32_t x = 0; x < dib.width; ++x) out[x] = from_palette(dib, (p[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
      break;
    case 8:
      for (std::int32_t x = 0; x < dib.width; ++x) out[x] = from_palette(dib, p[x]);
      break;
    case 16:
      for (std::int32_t x = 0; x < dib.width; ++x) {
        const std::uint32_t v = winres::load_little_endian<std::uint16_t>(p + 2 * x);
        out[x] = 0xFF000000u | (channel(v, dib.masks[0]) << 16) | (channel(v, dib.masks[1]) << 8) | channel(v, dib.masks[2]);
      }
      break;
    case 24:
      for (std::int32_t x = 0; x < dib.width; ++x, p += 3)
        out[x] = 0xFF000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
      break;
    default:  // 32
      for (std::int32_t x = 0; x < dib.width; ++x, p += 4) {
        const std::uint32_t v = winres::load_little_endian<std::uint32_t>(p);
        const std::uint32_t alpha = keep_alpha ? (v >> 24) << 24 : 0xFF000000u;
        out[x] = alpha | (channel(v, dib.masks[0]) << 16) | (channel(v, dib.masks[1]) << 8) | channel(v, dib.masks[2]);
      }
      break;
  }
}

}  // namespace orvik::platform::emf
