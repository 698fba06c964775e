// Memory_DC against the real backend of the build: GDI on Windows, Qt on
// Linux. Pixels are read back from a second surface used as the target.
#include "draw/memory_dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <vector>

#include "platform/emf/file_reader.h"
#include "platform/metafile.h"
#include "support/surface_pixels.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using platform::Rect;
using testing::Surface;

// The bytes are read low byte first, as a Windows bitmap header stores them on any machine. The
// first three shifts stay within int, but a top byte of 128 or more moved up by 24 would reach its
// sign bit, so that byte is widened to unsigned first. No bound is checked: the caller must have
// at + 3 inside the span.
std::uint32_t field32(std::span<const std::uint8_t> info, std::size_t at) {
  return info[at] | (info[at + 1] << 8) | (info[at + 2] << 16) | (std::uint32_t{info[at + 3]} << 24);
}
std::uint16_t field16(std::span<const std::uint8_t> info, std::size_t at) {
  return static_cast<std::uint16_t>(info[at] | (info[at + 1] << 8));
}

// Rows are padded to whole groups of four bytes, so the image size is the padded row times the
// height. Ten pixels of 24 bits take 30 bytes, padded to 32, and three rows make 96; 33 pixels of
// one bit need two groups, 8 bytes, and two rows make 16. A zero or negative side counts as 1: -4
// × 7 becomes 1 × 7, with 4 bytes a row and 28 in all.
TEST(MemoryDC, HeaderArithmetic) {
  struct Case {
    platform::Size size;
    int bits;
    std::uint32_t width, height, image;
  } cases[] = {
      {{80, 56}, 24, 80, 56, 240 * 56}, {{10, 3}, 24, 10, 3, 96},   {{0, 0}, 24, 1, 1, 4},
      {{-4, 7}, 24, 1, 7, 28},          {{5, 5}, 32, 5, 5, 100},    {{33, 2}, 1, 33, 2, 16},
      {{3, 4}, 8, 3, 4, 16},            {{7, 1}, 4, 7, 1, 4},       {{3, 3}, 16, 3, 3, 24},
  };
  for (const Case& c : cases) {
    Memory_DC dc;
    ASSERT_TRUE(dc.CreateSurface(c.size, c.bits)) << c.size.width << "x" << c.size.height << "x" << c.bits;
    const std::span<const std::uint8_t> info = dc.Info();
    // Fatal on purpose: the field reads below index the span without a check of their own.
    ASSERT_EQ(info.size(), kBitmapInfoBytes);
    EXPECT_EQ(field32(info, 0), 40u);
    EXPECT_EQ(field32(info, 4), c.width);
    // The height is stored positive, which in a bitmap header means that the bottom row comes
    // first in memory.
    EXPECT_EQ(field32(info, 8), c.height);
    EXPECT_EQ(field16(info, 12), 1u);
    EXPECT_EQ(field16(info, 14), c.bits);
    EXPECT_EQ(field32(info, 16), 0u);
    EXPECT_EQ(field32(info, 20), c.image) << c.size.width << "x" << c.size.height << "x" << c.bits;
    // Everything after the image size, up to the end of the block, must be zero, whatever the
    // depth.
    for (std::size_t at = 24; at < info.size(); ++at) ASSERT_EQ(info[at], 0) << "byte " << at;
    // A fresh surface is black.
    for (std::uint32_t i = 0; i < c.image; ++i) ASSERT_EQ(dc.Bits()[i], 0) << i;
  }
}

// Each call must give a harmless answer on an object that owns no surface, and a refused creation
// must leave it in that same state: no context and an empty header.
TEST(MemoryDC, OperationsWithoutSurface) {
  Memory_DC dc;
  EXPECT_EQ(dc.SurfaceDC(), nullptr);
  EXPECT_FALSE(dc.ReleaseSurface());
  // There is no result to compare; the call only has to return with no pixels to write to.
  dc.FillBytes(7);
  Surface target(4, 4);
  EXPECT_FALSE(dc.Draw(target.dc(), {0, 0, 4, 4}, platform::kSrcCopy));
  EXPECT_FALSE(dc.CreateSurface({4, 4}, 7)) << "no DIB has 7 bits per pixel";
  EXPECT_EQ(dc.SurfaceDC(), nullptr);
  EXPECT_TRUE(dc.Info().empty());
}

// A release answers true only while there is a surface, so the second one in a row answers false.
// The object can then take a surface of another size and depth, and its header must describe the
// new one: 3 pixels of 4 bytes are 12 a row, 24 for two rows.
TEST(MemoryDC, ReleaseAndReuse) {
  Memory_DC dc;
  ASSERT_TRUE(dc.CreateSurface({8, 8}, 24));
  EXPECT_NE(dc.SurfaceDC(), nullptr);
  EXPECT_TRUE(dc.ReleaseSurface());
  EXPECT_EQ(dc.SurfaceDC(), nullptr);
  EXPECT_FALSE(dc.ReleaseSurface());
  ASSERT_TRUE(dc.CreateSurface({3, 2}, 32));
  EXPECT_EQ(field32(dc.Info(), 20), 24u);
}

TEST(MemoryDC, DestroyedThroughTheBaseDestroysTheDerivedPart) {
  struct Counted final : Memory_DC {
    explicit Counted(int& destroyed) : destroyed_(destroyed) {}
    ~Counted() { ++destroyed_; }
    // A reference to a counter outside the object, since the count is read after the object is
    // gone.
    int& destroyed_;
  };
  int destroyed = 0;
  {
    // The pointer deletes through Memory_DC, so the counter moves only if the base destructor is
    // virtual. The inner scope ends the object's life before the count is compared.
    std::unique_ptr<Memory_DC> surface = std::make_unique<Counted>(destroyed);
    ASSERT_TRUE(surface->CreateSurface({4, 4}, 24));
  }
  EXPECT_EQ(destroyed, 1);
}

// The 96 bytes are three rows of 32, so the two padding bytes at the end of each row are filled
// along with the 30 of pixels. Only the low eight bits of the argument count: 0x1234 writes 0x34.
TEST(MemoryDC, FillBytesWritesTheLowByteEverywhere) {
  Memory_DC dc;
  ASSERT_TRUE(dc.CreateSurface({10, 3}, 24));
  dc.FillBytes(224);
  for (std::uint32_t i = 0; i < 96; ++i) ASSERT_EQ(dc.Bits()[i], 224) << i;
  dc.FillBytes(0x1234);
  for (std::uint32_t i = 0; i < 96; ++i) ASSERT_EQ(dc.Bits()[i], 0x34) << i;
}

// The picture keeps its aspect: the smaller of the two ratios box to surface scales both sides,
// and the rest is split evenly. For 80 × 56 in a box 40 × 14 the ratios are 0.5 and 0.25, so 20 ×
// 14 is drawn with 10 left free on either side. With the box 5,3 to 80,56 the width decides, 75 /
// 80, and the height of 52.5 comes out as 52, hence the bottom at 55.
TEST(MemoryDC, DrawFitsAndCentres) {
  struct Case {
    platform::Size source;
    Rect rect;
    Rect drawn;
  } cases[] = {
      {{80, 56}, {0, 0, 20, 14}, {0, 0, 20, 14}},
      {{80, 56}, {0, 0, 40, 14}, {10, 0, 30, 14}},
      {{80, 56}, {0, 0, 20, 40}, {0, 13, 20, 27}},   // g = 0.25: 20 × 14 in a box 40 high
      {{80, 56}, {0, 0, 0, 0}, {0, 0, 80, 56}},      // right and bottom 0: the surface's own size
      {{80, 56}, {5, 3, 0, 0}, {5, 3, 80, 55}},      // ... as the box's right and bottom edges
      {{10, 10}, {2, 2, 32, 22}, {7, 2, 27, 22}},    // enlarged twice, centred across
      {{64, 16}, {0, 0, 32, 32}, {0, 12, 32, 20}},
  };
  for (const Case& c : cases) {
    Memory_DC source;
    ASSERT_TRUE(source.CreateSurface(c.source, 24));
    // One even grey survives any scaling unchanged, so the test sees only where the picture lands,
    // not how it was resampled.
    source.FillBytes(224);
    // Larger than every box in the table, so that pixels drawn beyond a box would still be seen.
    Surface target(100, 70);
    EXPECT_TRUE(source.Draw(target.dc(), c.rect, platform::kSrcCopy));
    const std::optional<Rect> box = target.box_of(platform::rgb(224, 224, 224), 2);
    ASSERT_TRUE(box.has_value()) << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    EXPECT_EQ(box->left, c.drawn.left);
    EXPECT_EQ(box->top, c.drawn.top);
    EXPECT_EQ(box->right, c.drawn.right);
    EXPECT_EQ(box->bottom, c.drawn.bottom);
    // The outline alone would not show gaps; a count equal to the area proves that the rectangle
    // is filled solidly.
    EXPECT_EQ(target.count_of(platform::rgb(224, 224, 224), 2), c.drawn.width() * c.drawn.height());
  }
}

TEST(MemoryDC, DrawOf32BitsBlendsByPixelAlpha) {
  Memory_DC source;
  ASSERT_TRUE(source.CreateSurface({4, 4}, 32));
  std::uint8_t* p = source.Bits();
  // Left half: opaque red (premultiplied); right half: fully transparent.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Four pixels of four bytes make a row of 16, which needs no padding. All rows are alike, so
      // it does not matter that they are stored from the bottom up.
      std::uint8_t* px = p + (y * 4 + x) * 4;
      const bool opaque = x < 2;
      // Byte order is blue, green, red, alpha. Premultiplied means that colours are already scaled
      // by alpha, so a fully transparent pixel has to be zero in all four bytes.
      px[0] = 0, px[1] = 0, px[2] = opaque ? 255 : 0, px[3] = opaque ? 255 : 0;
    }
  // The target starts at grey 100. Where alpha is 0 that grey must remain, whereas a plain copy
  // would put black there, although the operation passed is the copy.
  Surface target(4, 4, 24, 100);
  EXPECT_TRUE(source.Draw(target.dc(), {0, 0, 4, 4}, platform::kSrcCopy));
  EXPECT_EQ(target.at(0, 0), platform::rgb(255, 0, 0));
  EXPECT_EQ(target.at(1, 3), platform::rgb(255, 0, 0));
  EXPECT_EQ(target.at(2, 0), platform::rgb(100, 100, 100));
  EXPECT_EQ(target.at(3, 3), platform::rgb(100, 100, 100));
}

// Red decides where the other channels cannot. Source and target are complements in green and
// blue, so the inverted source equals the untouched target there (0xA5, 0xF0), and the inverted
// target equals a plain copy (0x5A, 0x0F). In red 0xC3 and 0x96 give 0x82 for AND, 0xD7 for OR,
// 0x55 for XOR, 0x3C and 0x69 for the two inversions.
TEST(MemoryDC, DrawAppliesTheRasterOperation) {
  // Channels chosen so that every operation gives its own answer.
  constexpr platform::Colour kSource = platform::rgb(0xC3, 0x5A, 0x0F), kTarget = platform::rgb(0x96, 0xA5, 0xF0);
  struct Case {
    const char* name;
    std::uint32_t rop;
    platform::Colour expected;
  } cases[] = {
      {"SRCCOPY", platform::kSrcCopy, kSource},
      {"SRCAND", 0x008800C6, platform::rgb(0x82, 0x00, 0x00)},
      {"SRCPAINT", 0x00EE0086, platform::rgb(0xD7, 0xFF, 0xFF)},
      {"SRCINVERT", 0x00660046, platform::rgb(0x55, 0xFF, 0xFF)},
      {"NOTSRCCOPY", 0x00330008, platform::rgb(0x3C, 0xA5, 0xF0)},
      {"DSTINVERT", 0x00550009, platform::rgb(0x69, 0x5A, 0x0F)},
  };
  for (const Case& c : cases) {
    Memory_DC source;
    ASSERT_TRUE(source.CreateSurface({4, 4}, 24));
    source.SurfaceDC()->fill_rect({0, 0, 4, 4}, kSource);
    // Twice as wide as the box: 16 pixels take the result and the 16 to the right must keep their
    // colour.
    Surface target(8, 4);
    target.dc().fill_rect({0, 0, 8, 4}, kTarget);
    EXPECT_TRUE(source.Draw(target.dc(), {0, 0, 4, 4}, c.rop)) << c.name;
    EXPECT_EQ(target.count_of(c.expected), 16) << c.name;
    EXPECT_EQ(target.count_of(kTarget), 16) << c.name << ": beside the box the target stays";
  }
}

TEST(MemoryDC, DrawLeavesTheTargetInHalftoneMode) {
  // Read back from the target's own context; what the mode does to the
  // pixels of a reduction is held by the tests below.
  struct Case {
    int bits;
    // Draw does not put the old mode back after a stretch; a 32-bit surface never touches it.
    platform::StretchMode before, after;
  } cases[] = {
      {24, platform::StretchMode::BlackOnWhite, platform::StretchMode::Halftone},
      {24, platform::StretchMode::ColorOnColor, platform::StretchMode::Halftone},
      {32, platform::StretchMode::ColorOnColor, platform::StretchMode::ColorOnColor},  // blended, not stretched
  };
  for (const Case& c : cases) {
    Memory_DC source;
    ASSERT_TRUE(source.CreateSurface({16, 8}, c.bits));
    Surface target(4, 2);
    target.dc().set_stretch_mode(c.before);
    EXPECT_TRUE(source.Draw(target.dc(), {0, 0, 4, 2}, platform::kSrcCopy));
    // Setting a mode returns the one it replaces, so this call is how the mode left by Draw is
    // read.
    EXPECT_EQ(target.dc().set_stretch_mode(c.before), c.after)
        << c.bits << " bits, mode " << static_cast<int>(c.before) << " before";
  }
}

TEST(MemoryDC, DrawReductionKeepsThinDarkLinesFromBlackeningTheRow) {
  // One black column in every four on white, reduced four times into a
  // fresh target, whose mode is black on white until Draw sets it: that
  // mode would keep the black, and dropping pixels (as Wine's halftone
  // does) white or black by phase. The mean is 255 · 3/4.
  for (const std::int32_t phase : {0, 1, 2, 3}) {
    Memory_DC source;
    ASSERT_TRUE(source.CreateSurface({16, 8}, 24));
    source.FillBytes(255);
    // Each target pixel covers four source columns, of which exactly one is black for every phase:
    // (3 · 255 + 0) / 4 = 191.25, stored as 191. Running all four phases catches a method that
    // picks one column of the four, which could pass or fail by luck with a single phase.
    for (std::int32_t x = phase; x < 16; x += 4) source.SurfaceDC()->fill_rect({x, 0, x + 1, 8}, 0);
    Surface target(4, 2);
    EXPECT_TRUE(source.Draw(target.dc(), {0, 0, 4, 2}, platform::kSrcCopy));
    for (std::int32_t y = 0; y < 2; ++y)
      for (std::int32_t x = 0; x < 4; ++x)
        EXPECT_EQ(target.at(x, y), platform::rgb(191, 191, 191)) << "phase " << phase << ", at " << x << "," << y;
  }
}

// The area-weighted mean of the surface pixels under target pixel (x, y)
// of a width × height reduction, rounded half up: independent of the
// fixed-point code that Draw runs.
platform::Colour area_mean(const Surface& source, std::int32_t width, std::int32_t height, std::int32_t x,
                           std::int32_t y) {
  // Source pixels per target pixel along each axis, not necessarily whole: 40 into 16 gives 2.5.
  const double sx = static_cast<double>(source.width) / width, sy = static_cast<double>(source.height) / height;
  double sums[3] = {0, 0, 0};
  for (std::int32_t v = 0; v < source.height; ++v) {
    // The overlap of source row v with the strip that target row y covers. At 2.5 rows to one,
    // target row 0 spans 0 to 2.5: rows 0 and 1 weigh 1, row 2 weighs 0.5, and row 3 gives a
    // negative value and is skipped. Columns are weighed the same way below.
    const double cover_y = std::min<double>(v + 1, (y + 1) * sy) - std::max<double>(v, y * sy);
    if (cover_y <= 0) continue;
    for (std::int32_t u = 0; u < source.width; ++u) {
      const double cover_x = std::min<double>(u + 1, (x + 1) * sx) - std::max<double>(u, x * sx);
      if (cover_x <= 0) continue;
      const platform::Colour c = source.at(u, v);
      sums[0] += cover_x * cover_y * platform::red_of(c);
      sums[1] += cover_x * cover_y * platform::green_of(c);
      sums[2] += cover_x * cover_y * platform::blue_of(c);
    }
  }
  // The weights add up to sx · sy, the area under one target pixel, so dividing by it gives the
  // mean.
  auto channel = [&](double sum) { return static_cast<std::uint32_t>(std::floor(sum / (sx * sy) + 0.5)); };
  return platform::rgb(channel(sums[0]), channel(sums[1]), channel(sums[2]));
}

// Every box has the aspect of its source, so Draw fills it without margins and each target pixel
// can be compared with area_mean at the same place.
TEST(MemoryDC, DrawReductionIsTheAreaMeanOfNoise) {
  // Four times down, as rows are painted, is exact; other ratios are
  // weighed in fixed point and may miss the mean by one.
  struct Case {
    platform::Size source;
    Rect box;
    int tolerance;
  } cases[] = {
      {{80, 56}, {0, 0, 20, 14}, 0},
      {{224, 224}, {0, 0, 56, 56}, 0},
      {{64, 48}, {0, 0, 32, 24}, 0},
      {{64, 36}, {0, 0, 16, 9}, 0},   // one row more than a batch of eight
      {{80, 56}, {0, 0, 10, 7}, 0},   // eight source rows to a row: two groups of four
      {{64, 4}, {0, 0, 16, 1}, 0},    // a single row
      {{40, 40}, {0, 0, 16, 16}, 1},  // 5 : 2
      {{45, 27}, {0, 0, 20, 12}, 1},  // 9 : 4
      {{81, 45}, {0, 0, 9, 5}, 1},    // 9 : 1
  };
  // Carried on from case to case, so that each gets other pixels, while a fixed start makes every
  // run repeat the same ones.
  std::uint32_t noise = 2024;
  for (const Case& c : cases) {
    Surface source(c.source.width, c.source.height);
    std::uint8_t* bits = source.surface.Bits();
    const std::span<const std::uint8_t> info = source.surface.Info();
    // The image size includes row padding, so the padding holds noise as well and would spoil the
    // result if it were read as pixels: 45 pixels take 135 bytes in a row of 136.
    const std::uint32_t bytes = field32(info, 20);
    for (std::uint32_t i = 0; i < bytes; ++i) {
      // Unsigned arithmetic wraps by definition. The byte is taken from bit 16 upwards because the
      // low bits of such a generator repeat after short periods.
      noise = noise * 1103515245u + 12345u;
      bits[i] = static_cast<std::uint8_t>(noise >> 16);
    }
    Surface target(c.box.width(), c.box.height());
    EXPECT_TRUE(source.surface.Draw(target.dc(), c.box, platform::kSrcCopy));
    int worst = 0;
    for (std::int32_t y = 0; y < target.height; ++y)
      for (std::int32_t x = 0; x < target.width; ++x) {
        const platform::Colour want = area_mean(source, target.width, target.height, x, y), got = target.at(x, y);
        for (const auto channel : {platform::red_of, platform::green_of, platform::blue_of})
          worst = std::max(worst, std::abs(static_cast<int>(channel(want)) - static_cast<int>(channel(got))));
      }
    EXPECT_LE(worst, c.tolerance) << c.source.width << "x" << c.source.height << " into " << c.box.right << "x"
                                  << c.box.bottom;
  }
}

// The reduction is the backend's (GDI's halftone under the averaging of
// the Windows backend, the resampler on Linux); these hold what it must
// keep of StretchDIBits.
TEST(HalftoneReduction, PartsOfABottomUpBitmapCountRowsFromTheBottom) {
  // The surface is blue above and red below. Since its rows are stored from the bottom, part rows
  // 0 to 4 must fetch the red half, the opposite of what the same numbers mean to fill_rect. Each
  // part holds one colour only, so averaging cannot blur the answer.
  Memory_DC source;
  ASSERT_TRUE(source.CreateSurface({16, 8}, 24));
  source.SurfaceDC()->fill_rect({0, 0, 16, 4}, platform::rgb(0, 0, 255));  // the top half
  source.SurfaceDC()->fill_rect({0, 4, 16, 8}, platform::rgb(255, 0, 0));
  struct Case {
    Rect part;
    platform::Colour expected;
  } cases[] = {{{0, 0, 16, 4}, platform::rgb(255, 0, 0)}, {{0, 4, 16, 8}, platform::rgb(0, 0, 255)}};
  for (const Case& c : cases) {
    Surface target(4, 1);
    target.dc().set_stretch_mode(platform::StretchMode::Halftone);
    EXPECT_NE(target.dc().stretch_dib_bits({0, 0, 4, 1}, c.part, source.Bits(), source.Info(), platform::kSrcCopy),
              platform::kGdiError);
    EXPECT_EQ(target.count_of(c.expected), 4) << "rows " << c.part.top << " to " << c.part.bottom;
  }
}

// The reduction must happen when the picture is played, not when it is recorded: the record has to
// carry the 16 × 8 source next to the 4 × 2 target.
TEST(HalftoneReduction, RecordingKeepsTheWholeSource) {
  testing::TempFolder folder;
  const std::string path = folder.at("reduced.emf");
  Memory_DC source;
  ASSERT_TRUE(source.CreateSurface({16, 8}, 24));
  {
    const auto recording = platform::create_metafile_recording(path);
    ASSERT_NE(recording, nullptr);
    recording->context().set_stretch_mode(platform::StretchMode::Halftone);
    recording->context().stretch_dib_bits({0, 0, 4, 2}, {0, 0, 16, 8}, source.Bits(), source.Info(), platform::kSrcCopy);
    ASSERT_TRUE(recording->close());
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  constexpr std::uint32_t kStretchDibits = 81;
  platform::emf::RecordCursor cursor(file);
  int stretches = 0;
  while (const std::optional<platform::emf::Record> record = cursor.next()) {
    if (record->type != kStretchDibits) continue;
    ++stretches;
    // Offsets count from the start of the record; the last field read lies at 76 and is four bytes
    // long, hence at least 80.
    ASSERT_GE(record->bytes.size(), 80u);
    EXPECT_EQ(field32(record->bytes, 40), 16u) << "source width";
    EXPECT_EQ(field32(record->bytes, 44), 8u) << "source height";
    EXPECT_EQ(field32(record->bytes, 72), 4u) << "target width";
    EXPECT_EQ(field32(record->bytes, 76), 2u) << "target height";
  }
  EXPECT_EQ(stretches, 1);
}

// A target whose blits fail, to see the messages Draw writes.
class FailingTarget final : public platform::DrawingContext {
 public:
  void fill_rect(const Rect&, platform::Colour) override {}
  bool rectangle(const Rect&) override { return false; }
  bool round_rect(const Rect&, std::int32_t, std::int32_t) override { return false; }
  bool polygon(std::span<const platform::Point>) override { return false; }
  bool text_out(platform::Point, const std::string&) override { return false; }
  platform::Size text_extent(const std::string&) override { return {}; }
  bool draw_text(const Rect&, const std::string&, std::uint32_t) override { return false; }
  platform::Colour set_text_colour(platform::Colour) override { return 0; }
  platform::BackgroundMode set_background_mode(platform::BackgroundMode m) override { return m; }
  platform::StretchMode set_stretch_mode(platform::StretchMode m) override {
    stretch_mode = m;
    return m;
  }
  int stretch_dib_bits(const Rect&, const Rect&, const void*, std::span<const std::uint8_t>, std::uint32_t) override {
    return platform::kGdiError;
  }
  bool stretch_blt(const Rect&, platform::MemoryContext&, const Rect&, std::uint32_t) override { return false; }
  bool alpha_blend(const Rect&, platform::MemoryContext&, const Rect&, std::uint8_t) override { return false; }
  // Empty until Draw asks for a mode, which tells "never set" from any mode that was set.
  std::optional<platform::StretchMode> stretch_mode;

 private:
  platform::Selection select_brush(const platform::BrushStyle&) override { return {}; }
  platform::Selection select_pen(const platform::PenStyle&) override { return {}; }
  platform::Selection select_font(const platform::FontStyle&) override { return {}; }
  void restore(platform::ObjectKind, const platform::Selection&) override {}
};

TEST(MemoryDC, FailedBlitsAreReportedAndStillAnswerTrue) {
  struct Case {
    int bits;
    // The four spaces after AlphaBlend are part of the message: they bring both names to the same
    // width, and the pattern insists on them.
    const char* pattern;
  } cases[] = {
      {24, "Memory_DC::Draw StretchDIBits failed 0x[0-9a-f]{8}\n"},
      {32, "Memory_DC::Draw AlphaBlend    failed 0x[0-9a-f]{8}\n"},
  };
  for (const Case& c : cases) {
    Memory_DC source;
    ASSERT_TRUE(source.CreateSurface({8, 8}, c.bits));
    FailingTarget target;
    std::ostringstream captured;
    // std::cerr must get its own buffer back before the first check, since the captured stream
    // dies at the end of each round.
    std::streambuf* previous = std::cerr.rdbuf(captured.rdbuf());
    const bool answer = source.Draw(target, {0, 0, 4, 4}, platform::kSrcCopy);
    std::cerr.rdbuf(previous);
    EXPECT_TRUE(answer);
    // The whole text has to match, so a second message would fail the test too.
    EXPECT_TRUE(std::regex_match(captured.str(), std::regex(c.pattern))) << captured.str();
    // Only the stretch path sets the halftone mode; blending leaves it.
    EXPECT_EQ(target.stretch_mode.has_value(), c.bits != 32);
  }
}

}  // namespace
}  // namespace orvik
