// PlayMetafileFit with the build's own recorder and player (GDI's on
// Windows, ours on Linux).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "draw/memory_dc.h"
#include "platform/metafile.h"
#include "support/surface_pixels.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using platform::Rect;

// The picture is scaled by the smaller ratio and laid around the centre of the rectangle. Bounds
// of 200 × 100 in 80 × 80 scale by 0.4 to 80 × 40, rows 20 to 60. In the odd box 10 to 41 the
// centre is 51 / 2 = 25 and half the width 31 / 2 = 15, so it runs from 10 to 40, one short of the
// right edge; a height of 10 gives 20 to 30.
TEST(PlayMetafileFit, FittingArithmetic) {
  struct Case {
    // No value stands for a metafile without a header, which differs from bounds that are present
    // but have no width; both end up filling the whole rectangle.
    std::optional<Rect> bounds;
    Rect rect;
    Rect play;
  } cases[] = {
      {Rect{0, 0, 200, 100}, {0, 0, 80, 80}, {0, 20, 80, 60}},
      {Rect{0, 0, 100, 200}, {0, 0, 80, 80}, {20, 0, 60, 80}},
      {Rect{10, 10, 110, 60}, {0, 0, 80, 80}, {0, 20, 80, 60}},
      {Rect{0, 0, 511, 511}, {0, 0, 80, 56}, {12, 0, 68, 56}},
      {Rect{0, 0, 300, 100}, {10, 10, 41, 41}, {10, 20, 40, 30}},  // halves truncate toward zero
      {Rect{0, 0, 0, 100}, {0, 0, 80, 80}, {0, 0, 80, 80}},       // no width: the rectangle itself
      {std::nullopt, {0, 0, 80, 40}, {0, 0, 80, 40}},              // no header: the rectangle's own aspect
      {Rect{-50, -50, 50, 50}, {-20, -10, 20, 10}, {-10, -10, 10, 10}},
  };
  for (const Case& c : cases) {
    const Rect r = FitMetafileRect(c.bounds, c.rect);
    EXPECT_EQ(r.left, c.play.left) << c.rect.right << "x" << c.rect.bottom;
    EXPECT_EQ(r.top, c.play.top) << c.rect.right << "x" << c.rect.bottom;
    EXPECT_EQ(r.right, c.play.right) << c.rect.right << "x" << c.rect.bottom;
    EXPECT_EQ(r.bottom, c.play.bottom) << c.rect.right << "x" << c.rect.bottom;
  }
}

TEST(PlayMetafileFit, PlaysIntoTheFittedRectangle) {
  testing::TempFolder tmp;
  const std::string path = tmp.at("wide.emf");
  {
    const auto recording = platform::create_metafile_recording(path);
    ASSERT_NE(recording, nullptr);
    recording->context().fill_rect({0, 0, 200, 100}, platform::rgb(255, 0, 0));
    ASSERT_TRUE(recording->close());
  }
  const auto metafile = platform::open_enh_metafile(path);
  ASSERT_NE(metafile, nullptr);
  const std::optional<Rect> bounds = metafile->bounds();
  ASSERT_TRUE(bounds.has_value());
  // Bounds are inclusive, so a fill of 200 × 100 reports 199 and 99 as its last column and row.
  EXPECT_EQ(bounds->left, 0);
  EXPECT_EQ(bounds->top, 0);
  EXPECT_EQ(bounds->right, 199);
  EXPECT_EQ(bounds->bottom, 99);

  testing::Surface target(80, 80);
  EXPECT_TRUE(PlayMetafileFit(target.dc(), path, {0, 0, 80, 80}));
  // Worked out from the bounds read back rather than from 200 × 100, because the inclusive bounds
  // give a slightly different aspect.
  const Rect expected = FitMetafileRect(bounds, {0, 0, 80, 80});
  const std::optional<Rect> red = target.box_of(platform::rgb(255, 0, 0), 8);
  ASSERT_TRUE(red.has_value());
  // Players differ by a pixel at the edges in how they round the frame.
  EXPECT_NEAR(red->left, expected.left, 1);
  EXPECT_NEAR(red->top, expected.top, 1);
  EXPECT_NEAR(red->right, expected.right, 1);
  EXPECT_NEAR(red->bottom, expected.bottom, 1);
  // A picture twice as wide as high leaves bands above and below, roughly rows 0 to 20 and 60 to
  // 80, which must stay as black as the fresh surface.
  EXPECT_EQ(target.at(40, 10), platform::rgb(0, 0, 0));
  EXPECT_EQ(target.at(40, 70), platform::rgb(0, 0, 0));
}

// The answer is true even when the file is missing or is no metafile, so only the pixels tell that
// nothing was drawn: all 16 × 16 = 256 keep their value of 9, which a cleared black background
// would not.
TEST(PlayMetafileFit, NothingReadableDrawsNothing) {
  testing::TempFolder tmp;
  const std::string text = tmp.write_file("plain.emf", "not a metafile at all, only text");
  for (const std::string& path : {tmp.at("missing.emf"), text}) {
    testing::Surface target(16, 16, 24, 9);
    EXPECT_TRUE(PlayMetafileFit(target.dc(), path, {0, 0, 16, 16})) << path;
    EXPECT_EQ(target.count_of(platform::rgb(9, 9, 9)), 256) << path;
  }
  EXPECT_EQ(platform::open_enh_metafile(text), nullptr);
}

// A picture of four coloured quarters, drawn through a recording into the
// 8 × 8 destination the case names (corners swapped: mirrored), enlarged
// from a pixel a quarter or reduced by halves: the quarters must land in
// the order the mirroring gives them.
TEST(PlayMetafileFit, MirroredDestinationsFlipThePicture) {
  const platform::Colour top_left = platform::rgb(200, 10, 10), top_right = platform::rgb(10, 200, 10);
  const platform::Colour bottom_left = platform::rgb(10, 10, 200), bottom_right = platform::rgb(200, 200, 10);
  // Bottom-up rows of blue, green, red bytes, padded to four: the upper
  // half of the rows is the top.
  auto quarters = [&](std::int32_t side) {
    // Three bytes a pixel, rounded up to a multiple of four: a side of 2 needs 6 and takes 8, a
    // side of 16 takes exactly 48.
    const std::int32_t stride = (side * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride * side));
    for (std::int32_t y = 0; y < side; ++y)
      for (std::int32_t x = 0; x < side; ++x) {
        const bool top = y >= side / 2, left = x < side / 2;
        const platform::Colour c = top ? (left ? top_left : top_right) : (left ? bottom_left : bottom_right);
        std::uint8_t* p = &bits[static_cast<std::size_t>(y * stride + x * 3)];
        p[0] = static_cast<std::uint8_t>(platform::blue_of(c)), p[1] = static_cast<std::uint8_t>(platform::green_of(c));
        p[2] = static_cast<std::uint8_t>(platform::red_of(c));
      }
    return bits;
  };
  auto info_of = [](std::int32_t side) {
    std::vector<std::uint8_t> info(40, 0);
    // Header size, width and height. The positive height declares the rows bottom-up, matching the
    // order in which quarters writes them.
    const std::int32_t header[] = {40, side, side};
    std::memcpy(info.data(), header, sizeof header);
    // One plane and 24 bits, the low bytes of two 16-bit fields. The image size stays 0, which the
    // format permits for uncompressed pixels.
    info[12] = 1, info[14] = 24;
    return info;
  };
  struct Case {
    Rect dest;
    std::int32_t side;
    platform::StretchMode mode;
    // The colours expected in each corner of the target after mirroring. Swapping left and right
    // exchanges the columns, swapping top and bottom the rows, and both together turn the picture
    // half round. Halving 16 to 8 puts the quarter borders on whole pixels, so no colours mix and
    // exact matches can be searched for.
    platform::Colour at_top_left, at_top_right, at_bottom_left, at_bottom_right;
  } cases[] = {
      {{0, 0, 8, 8}, 16, platform::StretchMode::Halftone, top_left, top_right, bottom_left, bottom_right},
      {{8, 0, 0, 8}, 16, platform::StretchMode::Halftone, top_right, top_left, bottom_right, bottom_left},
      {{0, 8, 8, 0}, 16, platform::StretchMode::Halftone, bottom_left, bottom_right, top_left, top_right},
      {{8, 8, 0, 0}, 16, platform::StretchMode::Halftone, bottom_right, bottom_left, top_right, top_left},
      {{0, 8, 8, 0}, 2, platform::StretchMode::ColorOnColor, bottom_left, bottom_right, top_left, top_right},
      {{8, 0, 0, 8}, 2, platform::StretchMode::ColorOnColor, top_right, top_left, bottom_right, bottom_left},
  };
  testing::TempFolder tmp;
  // Every case records over the same file. The recording is closed before the file is opened, and
  // the opened metafile is gone at the end of the round, before the next recording begins.
  const std::string path = tmp.at("quarters.emf");
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> bits = quarters(c.side), info = info_of(c.side);
    {
      const auto recording = platform::create_metafile_recording(path);
      ASSERT_NE(recording, nullptr);
      recording->context().set_stretch_mode(c.mode);
      recording->context().stretch_dib_bits(c.dest, {0, 0, c.side, c.side}, bits.data(), info, platform::kSrcCopy);
      ASSERT_TRUE(recording->close());
    }
    const auto metafile = platform::open_enh_metafile(path);
    ASSERT_NE(metafile, nullptr);
    testing::Surface target(8, 8);
    metafile->play(target.dc(), {0, 0, 8, 8});
    const std::string name = std::to_string(c.dest.left) + "," + std::to_string(c.dest.top) + " from " +
                             std::to_string(c.side);
    // Where each quarter landed; GDI's recording of a mirrored destination
    // frames it a little wider, so only their order is compared.
    const auto tl = target.box_of(c.at_top_left), tr = target.box_of(c.at_top_right);
    const auto bl = target.box_of(c.at_bottom_left), br = target.box_of(c.at_bottom_right);
    // Stops here if a colour is absent, as the comparisons below dereference all four boxes.
    ASSERT_TRUE(tl && tr && bl && br) << name;
    // Right and bottom edges are exclusive, so quarters that touch without overlapping give equal
    // numbers and pass.
    EXPECT_LE(tl->right, tr->left) << name;
    EXPECT_LE(bl->right, br->left) << name;
    EXPECT_LE(tl->bottom, bl->top) << name;
    EXPECT_LE(tr->bottom, br->top) << name;
  }
}

// The failure must show at creation, as a null pointer, and not only when the recording is closed.
TEST(MetafileRecording, MissingFolderIsRefused) {
  testing::TempFolder tmp;
  EXPECT_EQ(platform::create_metafile_recording(tmp.at("no/such/folder/x.emf")), nullptr);
}

}  // namespace
}  // namespace orvik
