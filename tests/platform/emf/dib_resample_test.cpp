// Reading DIBs of every bit depth, and the area-averaging resampler.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/emf/dib.h"
#include "platform/emf/resample.h"
#include "platform/emf/record_writer.h"

namespace orvik {
namespace {

using namespace platform::emf;

// A BITMAPINFO with an optional colour table or masks.
std::vector<std::uint8_t> info(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t compression = 0,
                               std::vector<std::uint32_t> table = {}, std::uint32_t used = 0) {
  RecordBuilder b(0);  // the builder's 8-byte record head is dropped below
  b.u32(40).i32(width).i32(height).u16(1).u16(bits).u32(compression).u32(0).u32(0).u32(0).u32(used).u32(0);
  for (std::uint32_t v : table) b.u32(v);
  b.pad();
  std::vector<std::uint8_t> bytes;
  RecordWriter w;
  w.add(std::move(b));
  const std::vector<std::uint8_t> file = w.finish(1);
  // header (108) + our record (8-byte head, then the info) + EOF (20)
  return std::vector<std::uint8_t>(file.begin() + 108 + 8, file.end() - 20);
}

struct PixelCase {
  const char* name;
  std::vector<std::uint8_t> info;
  std::vector<std::uint8_t> bits;  // one row
  std::vector<std::uint32_t> pixels;
};

TEST(Dib, RowsOfEveryDepth) {
  const PixelCase cases[] = {
      {"1 bit", info(3, 1, 1, 0, {0x000000, 0xFF8000}), {0xA0, 0, 0, 0}, {0xFFFF8000, 0xFF000000, 0xFFFF8000}},
      {"4 bits", info(3, 1, 4, 0, {0x010203, 0x040506, 0x070809}, 3), {0x21, 0x00, 0, 0}, {0xFF070809, 0xFF040506, 0xFF010203}},
      {"4 bits, index past the table", info(1, 1, 4, 0, {0x010203}, 1), {0xF0, 0, 0, 0}, {0xFF000000}},
      {"8 bits", info(2, 1, 8, 0, {0x112233, 0x445566}, 2), {1, 0, 0, 0}, {0xFF445566, 0xFF112233}},
      {"16 bits 555", info(2, 1, 16), {0x00, 0x7C, 0x1F, 0x00}, {0xFFFF0000, 0xFF0000FF}},
      {"16 bits 565 fields", info(1, 1, 16, 3, {0xF800, 0x07E0, 0x001F}), {0xE0, 0x07, 0, 0}, {0xFF00FF00}},
      {"24 bits", info(1, 1, 24), {0x30, 0x20, 0x10, 0}, {0xFF102030}},
      {"32 bits", info(1, 1, 32), {0x30, 0x20, 0x10, 0x80}, {0xFF102030}},
  };
  for (const PixelCase& c : cases) {
    const std::optional<DibView> dib = read_dib(c.info, c.bits);
    ASSERT_TRUE(dib.has_value()) << c.name;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(dib->width));
    convert_row(*dib, 0, false, row.data());
    EXPECT_EQ(row, c.pixels) << c.name;
  }
}

TEST(Dib, RefusedHeaders) {
  const std::vector<std::uint8_t> enough(1 << 16);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> info;
    std::size_t bits;
  } cases[] = {
      {"short header", std::vector<std::uint8_t>(20), 64},
      {"7 bits per pixel", info(2, 2, 7), 64},
      {"run-length compressed", info(2, 2, 8, 1, std::vector<std::uint32_t>(256)), 64},
      {"colour table missing", info(2, 2, 8), 64},
      {"bits too short", info(16, 16, 24), 16 * 48 - 1},
      {"zero width", info(0, 2, 24), 64},
      {"4 billion pixels", info(65536, 65536, 24), enough.size()},
      {"side too long", info(40000, 1, 1), enough.size()},
  };
  for (const Case& c : cases)
    EXPECT_FALSE(read_dib(c.info, std::span(enough).first(c.bits)).has_value()) << c.name;
  // Top-down bitmaps are read; their rows start at the top.
  const std::vector<std::uint8_t> rows = {1, 2, 3, 0, 4, 5, 6, 0};
  const std::optional<DibView> top_down = read_dib(info(1, -2, 24), rows);
  ASSERT_TRUE(top_down.has_value());
  EXPECT_EQ(top_down->row(0)[0], 1);
  const std::optional<DibView> bottom_up = read_dib(info(1, 2, 24), rows);
  ASSERT_TRUE(bottom_up.has_value());
  EXPECT_EQ(bottom_up->row(0)[0], 4);
}

// The scan lines of a SetDIBitsToDevice band: which rows of the picture
// they are, and how many of them the bytes hold.
TEST(Dib, BandsOfScanLines) {
  struct Case {
    const char* name;
    std::int32_t height;  // as stored: negative for top-down
    std::uint32_t first, scans;
    std::size_t lines_sent;
    std::optional<std::pair<std::int32_t, std::int32_t>> top_and_rows;
  } cases[] = {
      {"whole bitmap", 6, 0, 6, 6, std::pair{0, 6}},
      {"bottom band of a bottom-up bitmap", 6, 0, 2, 2, std::pair{4, 2}},
      {"middle band", 6, 2, 3, 3, std::pair{1, 3}},
      {"fewer lines sent than claimed", 6, 2, 3, 1, std::pair{3, 1}},
      {"band past the top", 6, 4, 10, 10, std::pair{0, 2}},
      {"top-down band", -6, 2, 3, 3, std::pair{2, 3}},
      {"first line beyond the bitmap", 6, 6, 1, 1, std::nullopt},
      {"no whole line sent", 6, 0, 6, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> header = info(3, c.height, 24);
    const std::vector<std::uint8_t> bits(12 * c.lines_sent, 0x5A);
    const std::optional<DibBand> band = read_dib_band(header, bits, c.first, c.scans);
    ASSERT_EQ(band.has_value(), c.top_and_rows.has_value()) << c.name;
    if (!band) continue;
    EXPECT_EQ(band->top, c.top_and_rows->first) << c.name;
    EXPECT_EQ(band->view.height, c.top_and_rows->second) << c.name;
    EXPECT_EQ(band->full_height, 6) << c.name;
    EXPECT_EQ(band->view.bits.size(), 12u * static_cast<std::size_t>(band->view.height)) << c.name;
  }
}

// One grey row: source pixel values 0, 60, 120, 180, 240 in all channels.
DibView grey_row(std::vector<std::uint8_t>& storage, const std::vector<std::uint8_t>& header) {
  storage.clear();
  for (int v : {0, 60, 120, 180, 240}) storage.insert(storage.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)});
  storage.resize(16);
  return *read_dib(header, storage);
}

TEST(Resample, AreaWeights) {
  std::vector<std::uint8_t> storage;
  const std::vector<std::uint8_t> header = info(5, 1, 24);
  const DibView dib = grey_row(storage, header);
  struct Case {
    const char* name;
    std::int32_t target;
    Filter filter;
    std::vector<std::uint32_t> grey;  // expected channel values
  } cases[] = {
      {"to one pixel: the mean", 1, Filter::Area, {120}},
      // Five into two: each target pixel covers two and a half sources.
      {"five into two", 2, Filter::Area, {(0 + 60 + 120 / 2) * 2 / 5, (120 / 2 + 180 + 240) * 2 / 5}},
      {"same size", 5, Filter::Area, {0, 60, 120, 180, 240}},
      // Halftone enlarges by sampling at i·5/10 between neighbours.
      {"enlarged twice", 10, Filter::Area, {0, 30, 60, 90, 120, 150, 180, 210, 240, 240}},
      {"nearest five into two", 2, Filter::Nearest, {60, 180}},
      // Pixels 0 and 1, then 2 to 4, by where their centres fall.
      {"and of five into two", 2, Filter::AndScans, {0 & 60, 120 & 180 & 240}},
      {"and scans enlarged twice", 10, Filter::AndScans, {0, 0, 60, 60, 120, 120, 180, 180, 240, 240}},
      {"and scans same size", 5, Filter::AndScans, {0, 60, 120, 180, 240}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(c.target));
    ASSERT_TRUE(resample(dib, {0, 0, 5, 1}, c.target, 1, {0, 0, c.target, 1}, c.filter, false, out.data(), out.size()))
        << c.name;
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i] >> 24, 255u) << c.name;
      EXPECT_EQ(out[i] & 0xFF, c.grey[i]) << c.name << " pixel " << i;
      EXPECT_EQ((out[i] >> 8) & 0xFF, c.grey[i]) << c.name << " pixel " << i;
    }
  }
}

TEST(Resample, WindowsAndEdges) {
  std::vector<std::uint8_t> storage;
  const std::vector<std::uint8_t> header = info(5, 1, 24);
  const DibView dib = grey_row(storage, header);
  // A window of the target gives the same pixels as the whole.
  std::vector<std::uint32_t> whole(10), part(3);
  ASSERT_TRUE(resample(dib, {0, 0, 5, 1}, 10, 1, {0, 0, 10, 1}, Filter::Area, false, whole.data(), 10));
  ASSERT_TRUE(resample(dib, {0, 0, 5, 1}, 10, 1, {4, 0, 7, 1}, Filter::Area, false, part.data(), 3));
  EXPECT_EQ(std::vector<std::uint32_t>(whole.begin() + 4, whole.begin() + 7), part);
  // A source region past the bitmap repeats its edge.
  std::vector<std::uint32_t> edge(2);
  ASSERT_TRUE(resample(dib, {4, 0, 2, 1}, 2, 1, {0, 0, 2, 1}, Filter::Area, false, edge.data(), 2));
  EXPECT_EQ(edge[0] & 0xFF, 240u);
  EXPECT_EQ(edge[1] & 0xFF, 240u);
  // Sizes that are not positive, and windows outside the target, do nothing.
  EXPECT_FALSE(resample(dib, {0, 0, 0, 1}, 2, 1, {0, 0, 2, 1}, Filter::Area, false, edge.data(), 2));
  EXPECT_FALSE(resample(dib, {0, 0, 5, 1}, 2, 1, {0, 0, 3, 1}, Filter::Area, false, edge.data(), 2));
  EXPECT_FALSE(resample(dib, {0, 0, 1 << 20, 1}, 2, 1, {0, 0, 2, 1}, Filter::Area, false, edge.data(), 2));
}

TEST(Resample, PremultipliedAlphaIsAveragedWhenKept) {
  const std::vector<std::uint8_t> header = info(2, 1, 32);
  const std::vector<std::uint8_t> pixels = {0, 0, 200, 200, 0, 0, 0, 0};  // red at alpha 200, then transparent
  const std::optional<DibView> dib = read_dib(header, pixels);
  ASSERT_TRUE(dib.has_value());
  std::uint32_t out = 0;
  ASSERT_TRUE(resample(*dib, {0, 0, 2, 1}, 1, 1, {0, 0, 1, 1}, Filter::Area, true, &out, 1));
  EXPECT_EQ(out, 0x64640000u);
  ASSERT_TRUE(resample(*dib, {0, 0, 2, 1}, 1, 1, {0, 0, 1, 1}, Filter::Area, false, &out, 1));
  EXPECT_EQ(out >> 24, 255u) << "without alpha the result is opaque";
}

// Source pixels that share a target pixel are ANDed across rows as well as
// across columns, so a dark line in either direction stays.
TEST(Resample, AndScansReduceRowsAndColumns) {
  // Top-down, two pixels a row, rows padded to eight bytes; each row grey.
  const std::vector<std::uint8_t> header = info(2, -4, 24);
  std::vector<std::uint8_t> bits;
  for (std::uint8_t v : {0xF0, 0x3F, 0xFF, 0x0F}) bits.insert(bits.end(), {v, v, v, v, v, v, 0, 0});
  const std::optional<DibView> dib = read_dib(header, bits);
  ASSERT_TRUE(dib.has_value());
  std::vector<std::uint32_t> out(2);
  ASSERT_TRUE(resample(*dib, {0, 0, 2, 4}, 1, 2, {0, 0, 1, 2}, Filter::AndScans, false, out.data(), 1));
  EXPECT_EQ(out, (std::vector<std::uint32_t>{0xFF303030, 0xFF0F0F0F}));
}

}  // namespace
}  // namespace orvik
