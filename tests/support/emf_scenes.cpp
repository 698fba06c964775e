/*
 * Draws small fixed scenes through a drawing context, and compares or stores the resulting pixels.
 * The scene functions are reached through one table, and their bitmaps come from a generator that
 * builds header, palette and padded rows in memory. One comparison holds each pixel against the
 * same place in the other surface, the other searches around it in both directions. Surfaces go
 * out as 24-bit BMP files and come back through the DIB reader, into a surface that must already
 * have the picture's size.
 */
#include "support/emf_scenes.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/emf/dib.h"

namespace orvik::testing {
namespace {

using platform::Colour;
using platform::rgb;

// A BITMAPINFO with a colour table, and the rows of a test pattern:
// diagonal bands of palette indices, or of colours for 16 bits and more.
struct Bitmap {
  std::vector<std::uint8_t> info;
  std::vector<std::uint8_t> bits;
};

// Appends the low `bytes` bytes of `v`, lowest first, whatever the host's byte order: 0x4D42 in
// two bytes becomes 42 4D.
void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Bitmap pattern(std::int32_t width, std::int32_t height, std::uint16_t bits) {
  Bitmap b;
  const std::uint32_t entries = bits <= 8 ? (1u << bits) : 0;
  put(b.info, 40, 4), put(b.info, static_cast<std::uint32_t>(width), 4), put(b.info, static_cast<std::uint32_t>(height), 4);
  put(b.info, 1, 2), put(b.info, bits, 2);
  // Of the last six header fields only the fifth, the number of palette entries, is ever set, and
  // it too is zero above 8 bits.
  for (int i = 0; i < 6; ++i) put(b.info, i == 4 ? entries : 0, 4);
  for (std::uint32_t i = 0; i < entries; ++i) put(b.info, (i * 0x3F1D97u) & 0xFFFFFF, 4);
  // Rows are padded to whole four-byte units: 20 pixels of 1 bit need 3 bytes and take 4. With the
  // positive height in the header, y = 0 is the bottom row.
  const std::size_t stride = platform::emf::dib_stride(width, bits);
  b.bits.assign(stride * static_cast<std::size_t>(height), 0);
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint8_t* row = b.bits.data() + stride * static_cast<std::size_t>(y);
      const std::uint32_t band = static_cast<std::uint32_t>(x + 2 * y);
      switch (bits) {
        case 1: row[x / 8] |= static_cast<std::uint8_t>((band / 3 % 2) << (7 - x % 8)); break;
        case 4: row[x / 2] |= static_cast<std::uint8_t>((band % 16) << (x % 2 ? 0 : 4)); break;
        case 8: row[x] = static_cast<std::uint8_t>(band * 7); break;
        case 16: {
          // Five bits each of red, green and blue: x = 3, y = 2 gives band 7, so 7, 24 and 2, or
          // 0x1F02, stored as 02 1F.
          const std::uint32_t v = ((band % 32) << 10) | ((31 - band % 32) << 5) | (y % 32);
          row[2 * x] = static_cast<std::uint8_t>(v), row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
          break;
        }
        default: {
          const int size = bits / 8;
          // Blue, green, then red, each wrapping at 256: band 61 gives 255 - 305, stored as 206.
          row[size * x] = static_cast<std::uint8_t>(band * 9), row[size * x + 1] = static_cast<std::uint8_t>(255 - band * 5);
          row[size * x + 2] = static_cast<std::uint8_t>(y * 11);
          if (size == 4) row[size * x + 3] = 0;
        }
      }
    }
  return b;
}

void shapes(platform::DrawingContext& dc) {
  dc.fill_rect({0, 0, 64, 48}, rgb(255, 255, 255));
  {
    platform::SelectedObject brush(dc, platform::BrushStyle::Solid(rgb(220, 30, 30)));
    platform::SelectedObject pen(dc, platform::PenStyle::Solid(rgb(20, 20, 200)));
    dc.rectangle({4, 4, 28, 20});
  }
  {
    platform::SelectedObject brush(dc, platform::BrushStyle::Solid(rgb(30, 160, 60)));
    platform::SelectedObject pen(dc, platform::PenStyle::Null());
    dc.rectangle({34, 4, 60, 20});
    dc.round_rect({4, 26, 28, 44}, 10, 10);
  }
  {
    platform::SelectedObject brush(dc, platform::BrushStyle::Solid(rgb(240, 200, 0)));
    platform::SelectedObject pen(dc, platform::PenStyle::Solid(rgb(0, 0, 0)));
    const platform::Point triangle[] = {{34, 44}, {47, 24}, {60, 44}};
    dc.polygon(triangle);
  }
  dc.fill_rect({44, 10, 50, 14}, rgb(0, 0, 0));
}

void depths(platform::DrawingContext& dc) {
  dc.fill_rect({0, 0, 64, 48}, rgb(128, 128, 128));
  dc.set_stretch_mode(platform::StretchMode::ColorOnColor);
  const std::uint16_t bit_counts[] = {1, 4, 8, 16, 24, 32};
  for (int i = 0; i < 6; ++i) {
    const Bitmap b = pattern(20, 22, bit_counts[i]);
    // Three columns 21 pixels apart and two rows 24 apart: the 24-bit bitmap, i = 4, lands at
    // 21,24. Grey stays visible between them.
    const std::int32_t x = (i % 3) * 21, y = (i / 3) * 24;
    dc.stretch_dib_bits({x, y, x + 20, y + 22}, {0, 0, 20, 22}, b.bits.data(), b.info, platform::kSrcCopy);
  }
}

void enlarged(platform::DrawingContext& dc) {
  const Bitmap b = pattern(16, 12, 24);
  dc.set_stretch_mode(platform::StretchMode::ColorOnColor);
  dc.stretch_dib_bits({0, 0, 64, 48}, {0, 0, 16, 12}, b.bits.data(), b.info, platform::kSrcCopy);
}

void blended(platform::DrawingContext& dc) {
  dc.fill_rect({0, 0, 64, 48}, rgb(40, 90, 200));
  const std::unique_ptr<platform::MemoryContext> memory = platform::create_memory_context();
  Bitmap b = pattern(32, 24, 32);
  for (std::int32_t y = 0; y < 24; ++y)
    for (std::int32_t x = 0; x < 32; ++x) {
      // 32 pixels of 4 bytes fill a row without padding, so the index needs no stride.
      std::uint8_t* p = b.bits.data() + (y * 32 + x) * 4;
      // Opaque in the middle, half transparent around it, clear at the edge.
      const std::uint32_t alpha = (x < 4 || x >= 28 || y < 3 || y >= 21) ? 0 : (x < 10 || x >= 22) ? 128 : 255;
      // The blend expects colours already multiplied by alpha: 200 at alpha 128 becomes 200 * 128
      // / 255 = 100.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] * alpha / 255);
      p[3] = static_cast<std::uint8_t>(alpha);
    }
  const std::unique_ptr<platform::DibSection> section = platform::create_dib_section(b.info);
  if (!memory || !section) return;
  std::memcpy(section->bits(), b.bits.data(), b.bits.size());
  // Declared after the context and the section, so it is destroyed before both.
  platform::SelectedObject selected(*memory, *section);
  dc.alpha_blend({16, 12, 48, 36}, *memory, {0, 0, 32, 24}, 255);
}

}  // namespace

const std::vector<Scene>& portable_scenes() {
  static const std::vector<Scene> scenes = {
      {"shapes", shapes}, {"depths", depths}, {"enlarged", enlarged}, {"blended", blended}};
  return scenes;
}

// Walks `a` and reads `b` at the same coordinates, so `b` must be at least as large.
std::int32_t differing_pixels(const Surface& a, const Surface& b, int tolerance) {
  std::int32_t count = 0;
  for (std::int32_t y = 0; y < a.height; ++y)
    for (std::int32_t x = 0; x < a.width; ++x) count += colours_near(a.at(x, y), b.at(x, y), tolerance) ? 0 : 1;
  return count;
}

namespace {
std::int32_t one_way(const Surface& a, const Surface& b, int tolerance, int reach) {
  std::int32_t count = 0;
  for (std::int32_t y = 0; y < a.height; ++y)
    for (std::int32_t x = 0; x < a.width; ++x) {
      bool found = false;
      for (std::int32_t dy = -reach; dy <= reach && !found; ++dy)
        for (std::int32_t dx = -reach; dx <= reach && !found; ++dx) {
          const std::int32_t bx = x + dx, by = y + dy;
          // The bounds are tested first, so a window reaching over the edge never reads outside
          // `b`.
          found = bx >= 0 && by >= 0 && bx < b.width && by < b.height && colours_near(a.at(x, y), b.at(bx, by), tolerance);
        }
      count += found ? 0 : 1;
    }
  return count;
}
}  // namespace

// One direction is not enough: if only `b` has a single red dot on white, every pixel of `a` still
// finds white within a reach of 1, and only the search from `b` counts the dot. A pixel unmatched
// from both sides counts twice.
std::int32_t unmatched_pixels(const Surface& a, const Surface& b, int tolerance, int reach) {
  return one_way(a, b, tolerance, reach) + one_way(b, a, tolerance, reach);
}

bool write_bmp(const Surface& surface, const std::string& path) {
  const std::size_t stride = platform::emf::dib_stride(surface.width, 24);
  std::vector<std::uint8_t> file;
  const std::size_t bits = stride * static_cast<std::size_t>(surface.height);
  put(file, 0x4D42, 2), put(file, static_cast<std::uint32_t>(54 + bits), 4), put(file, 0, 4), put(file, 54, 4);
  put(file, 40, 4), put(file, static_cast<std::uint32_t>(surface.width), 4), put(file, static_cast<std::uint32_t>(surface.height), 4);
  put(file, 1, 2), put(file, 24, 2);
  for (int i = 0; i < 6; ++i) put(file, 0, 4);
  // The height in the header is positive, so the bottom row has to come first in the file.
  for (std::int32_t y = surface.height - 1; y >= 0; --y) {
    for (std::int32_t x = 0; x < surface.width; ++x) {
      const Colour c = surface.at(x, y);
      put(file, platform::blue_of(c), 1), put(file, platform::green_of(c), 1), put(file, platform::red_of(c), 1);
    }
    for (std::size_t pad = static_cast<std::size_t>(surface.width) * 3; pad < stride; ++pad) file.push_back(0);
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return static_cast<bool>(out);
}

// Takes the info header at byte 14 and the pixels at byte 54, the layout write_bmp produces. All
// checks come before the first write, so a false result leaves the surface as it was.
bool read_bmp_into(const std::string& path, Surface& surface) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return false;
  const std::span<const std::uint8_t> bytes(file);
  const std::optional<platform::emf::DibView> dib = platform::emf::read_dib(bytes.subspan(14, 40), bytes.subspan(54));
  if (!dib || dib->width != surface.width || dib->height != surface.height || dib->bit_count != 24) return false;
  std::vector<std::uint32_t> row(static_cast<std::size_t>(dib->width));
  const std::size_t stride = platform::emf::dib_stride(surface.width, static_cast<std::uint16_t>(surface.bit_count));
  for (std::int32_t y = 0; y < dib->height; ++y) {
    platform::emf::convert_row(*dib, y, false, row.data());
    // `y` counts from the top while the surface's memory starts with its bottom row, hence the
    // reversed index. At 32 bits a pixel the fourth byte is stepped over and keeps its value.
    std::uint8_t* target = surface.surface.Bits() + stride * static_cast<std::size_t>(surface.height - 1 - y);
    for (std::int32_t x = 0; x < dib->width; ++x, target += surface.bit_count / 8)
      target[0] = static_cast<std::uint8_t>(row[x]), target[1] = static_cast<std::uint8_t>(row[x] >> 8),
      target[2] = static_cast<std::uint8_t>(row[x] >> 16);
  }
  return true;
}

}  // namespace orvik::testing
