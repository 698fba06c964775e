/*
 * Draws a small four-colour bitmap through StretchBitmap and checks the result from two sides: the
 * records left in an EMF recorder and the pixels of a drawing surface. quadrants() builds a fresh
 * bitmap for each use, and read_recording() walks a finished recording to collect what the first
 * test compares. The last test passes a null bitmap and expects false and no stretch record.
 */
#include "thumbs/bitmap_stretch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/emf/recorder.h"
#include "support/surface_pixels.h"
#include "thumbs/thumbnail_checks.h"

namespace orvik {
namespace {

using platform::Rect;
namespace emf = platform::emf;

// A 32-bit bottom-up section of 4 × 4 pixels in quadrants of 2 × 2: red,
// green on top; blue, white below. Halftone stretching may blend along the
// edges (GDI's does), never in the middle of a quadrant.
std::unique_ptr<platform::DibSection> quadrants() {
  std::vector<std::uint8_t> info(40, 0);
  const std::int32_t header[] = {40, 4, 4};
  std::memcpy(info.data(), header, sizeof header);
  // Plane count at offset 12 and bits per pixel at 14 are 16-bit little-endian fields, so setting
  // the low byte is enough. Everything left at zero, compression included, means plain
  // uncompressed pixels.
  info[12] = 1, info[14] = 32;
  auto dib = platform::create_dib_section(info);
  if (!dib) return dib;
  const std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
  // Four pixels of 4 bytes make a 16-byte row, already a multiple of 4, so the rows need no
  // padding and one copy fills the section.
  const std::uint32_t rows[4][4] = {{blue, blue, white, white}, {blue, blue, white, white},  // bottom first
                                    {red, red, green, green}, {red, red, green, green}};
  std::memcpy(dib->bits(), rows, sizeof rows);
  return dib;
}

struct StretchRecord {
  std::int32_t x, y, width, height;
};

// The stretch modes set and the destination of each STRETCHDIBITS, in order.
void read_recording(const std::vector<std::uint8_t>& file, std::vector<std::uint32_t>& modes,
                    std::vector<StretchRecord>& stretches) {
  emf::RecordCursor cursor(file);
  while (const auto r = cursor.next()) {
    // Offsets count from the start of the record, its 8 bytes of type and size included.
    auto field = [&](std::size_t at) {
      std::int32_t v;
      std::memcpy(&v, r->bytes.data() + at, 4);
      return v;
    };
    if (r->type == emf::kSetStretchBltMode) modes.push_back(static_cast<std::uint32_t>(field(8)));
    // The destination's corner follows the bounds at 24, but its size comes only at 72, behind the
    // source rectangle.
    if (r->type == emf::kStretchDIBits) stretches.push_back({field(24), field(28), field(72), field(76)});
  }
}

TEST(StretchBitmap, SetsColorOnColorThenHalftoneAndStretchesTheWholeBitmap) {
  // A zero in either direction drops both given sizes: 0 × 20 gives 4 × 4, not 4 × 20.
  struct Case {
    const char* name;
    std::int32_t x, y, width, height;
    StretchRecord expected;
  } cases[] = {
      {"given size", 5, 6, 40, 20, {5, 6, 40, 20}},
      {"zero width: own size", 5, 6, 0, 20, {5, 6, 4, 4}},
      {"zero height: own size", 5, 6, 40, 0, {5, 6, 4, 4}},
  };
  for (const Case& c : cases) {
    auto dib = quadrants();
    ASSERT_TRUE(dib);
    emf::Recorder dc;
    EXPECT_TRUE(StretchBitmap(dc, c.x, c.y, dib.get(), c.width, c.height)) << c.name;
    std::vector<std::uint32_t> modes;
    std::vector<StretchRecord> stretches;
    read_recording(dc.finish(), modes, stretches);
    EXPECT_EQ(modes, (std::vector<std::uint32_t>{3, 4})) << c.name;
    ASSERT_EQ(stretches.size(), 1u) << c.name;
    EXPECT_EQ(stretches[0].x, c.expected.x) << c.name;
    EXPECT_EQ(stretches[0].y, c.expected.y) << c.name;
    EXPECT_EQ(stretches[0].width, c.expected.width) << c.name;
    EXPECT_EQ(stretches[0].height, c.expected.height) << c.name;
  }
}

TEST(StretchBitmap, PutsTheBitmapsPixelsWhereAsked) {
  auto dib = quadrants();
  ASSERT_TRUE(dib);
  testing::Surface surface(40, 40, 24, 0x80);
  ASSERT_TRUE(StretchBitmap(surface.dc(), 10, 10, dib.get(), 20, 20));
  // Each source pixel becomes 5 × 5, so red covers 10 to 19 both ways and (15, 15) is well clear
  // of the blended edges.
  EXPECT_TRUE(testing::colours_near(surface.at(15, 15), platform::rgb(255, 0, 0), 8));
  EXPECT_TRUE(testing::colours_near(surface.at(25, 15), platform::rgb(0, 255, 0), 8));
  EXPECT_TRUE(testing::colours_near(surface.at(15, 25), platform::rgb(0, 0, 255), 8));
  EXPECT_TRUE(testing::colours_near(surface.at(25, 25), platform::rgb(255, 255, 255), 8));
  // The target spans 10 to 29, so these two are the nearest pixels diagonally outside it and must
  // keep the fill exactly.
  EXPECT_EQ(surface.at(9, 9), platform::rgb(0x80, 0x80, 0x80));
  EXPECT_EQ(surface.at(30, 30), platform::rgb(0x80, 0x80, 0x80));
}

TEST(StretchBitmap, WithoutABitmapDrawsNothing) {
  emf::Recorder dc;
  EXPECT_FALSE(StretchBitmap(dc, 0, 0, nullptr, 10, 10));
  EXPECT_EQ(testing::count_of(testing::record_types(dc.finish()), emf::kStretchDIBits), 0u);
}

}  // namespace
}  // namespace orvik
