// PlayMetafileFit with the build's own recorder and player (GDI's on
// Windows, ours on Linux).
#include <gtest/gtest.h>

#include "draw/memory_dc.h"
#include "platform/metafile.h"
#include "support/surface_pixels.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using platform::Rect;

TEST(PlayMetafileFit, FittingArithmetic) {
  struct Case {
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
  EXPECT_EQ(bounds->left, 0);
  EXPECT_EQ(bounds->top, 0);
  EXPECT_EQ(bounds->right, 199);
  EXPECT_EQ(bounds->bottom, 99);

  testing::Surface target(80, 80);
  EXPECT_TRUE(PlayMetafileFit(target.dc(), path, {0, 0, 80, 80}));
  const Rect expected = FitMetafileRect(bounds, {0, 0, 80, 80});
  const std::optional<Rect> red = target.box_of(platform::rgb(255, 0, 0), 8);
  ASSERT_TRUE(red.has_value());
  // Players differ by a pixel at the edges in how they round the frame.
  EXPECT_NEAR(red->left, expected.left, 1);
  EXPECT_NEAR(red->top, expected.top, 1);
  EXPECT_NEAR(red->right, expected.right, 1);
  EXPECT_NEAR(red->bottom, expected.bottom, 1);
  EXPECT_EQ(target.at(40, 10), platform::rgb(0, 0, 0));
  EXPECT_EQ(target.at(40, 70), platform::rgb(0, 0, 0));
}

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

TEST(MetafileRecording, MissingFolderIsRefused) {
  testing::TempFolder tmp;
  EXPECT_EQ(platform::create_metafile_recording(tmp.at("no/such/folder/x.emf")), nullptr);
}

}  // namespace
}  // namespace orvik
