// Whole thumbnails of pictures on Linux: where the fitted picture lands in
// the recording, what the file holds, and that an acquired picture is kept.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "files/path_primitives.h"
#include "platform/emf/emf_records.h"
#include "platform/emf/recorder.h"
#include "support/environment_scope.h"
#include "support/temp_folder.h"
#include "thumbs/item_picture.h"
#include "thumbs/render_thumbnail.h"
#include "thumbs/thumbnail_checks.h"

namespace orvik {
namespace {

using platform::Rect;
namespace emf = platform::emf;

// Every test keeps the desktop's shared thumbnail cache inside its folder.
class RenderedPictureTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  testing::EnvironmentScope cache{{{"XDG_CACHE_HOME", folder.at("cache")}}};
};

TEST_F(RenderedPictureTest, PicturesAreFittedAndCentredInTheBox) {
  struct Case {
    const char* name;
    std::int32_t width, height;
    Rect expected;
  } cases[] = {
      {"wide", 1024, 512, {0, 128, 512, 384}},
      {"tall", 256, 512, {128, 0, 384, 512}},
      {"small square grows", 40, 40, {0, 0, 512, 512}},
      {"odd sides truncate", 600, 397, {0, 87, 512, 425}},
  };
  for (const Case& c : cases) {
    const std::string item = folder.write_file(std::string(c.name) + ".bmp", testing::quadrant_bmp(c.width, c.height));
    const std::string thumb = folder.at(std::string(c.name) + ".emf");
    ASSERT_TRUE(RenderThumbnail(item, thumb)) << c.name;
    const testing::PlayedThumbnail played(thumb);
    ASSERT_TRUE(played.played) << c.name;
    EXPECT_EQ(*played.area, c.expected) << c.name;
    testing::expect_quadrants(played.surface, c.expected, c.name);
    // Outside the picture the background stays.
    const platform::Colour grey = platform::rgb(0x80, 0x80, 0x80);
    if (c.expected.top > 0) {
      EXPECT_EQ(played.surface.at(256, c.expected.top - 1), grey) << c.name;
    }
    if (c.expected.left > 0) {
      EXPECT_EQ(played.surface.at(c.expected.left - 1, 256), grey) << c.name;
    }
  }
}


TEST_F(RenderedPictureTest, TheFileHoldsTheFittedBitmapOnceWithLittleOverhead) {
  const std::string item = folder.write_file("wide.bmp", testing::quadrant_bmp(2048, 1024));
  const std::string thumb = folder.at("wide.emf");
  ASSERT_TRUE(RenderThumbnail(item, thumb));
  const std::vector<std::uint8_t> bytes = testing::metafile_bytes(thumb);
  const std::vector<std::uint32_t> types = testing::record_types(bytes);
  EXPECT_EQ(testing::count_of(types, emf::kStretchDIBits), 1u);
  EXPECT_EQ(testing::count_of(types, 0), 0u);
  const std::size_t bitmap_bytes = 512 * 256 * 4;
  EXPECT_GE(bytes.size(), bitmap_bytes);
  EXPECT_LT(bytes.size() - bitmap_bytes, bitmap_bytes / 100);
}


TEST_F(RenderedPictureTest, RenderingAgainReplacesTheThumbnailWhole) {
  const std::string item = folder.write_file("a.bmp", testing::quadrant_bmp(64, 32));
  const std::string thumb = folder.at("a.emf");
  ASSERT_TRUE(RenderThumbnail(item, thumb));
  // The shared cache tells versions apart by their time in whole seconds.
  const auto first_time = std::filesystem::last_write_time(item);
  folder.write_file("a.bmp", testing::quadrant_bmp(32, 64));
  std::filesystem::last_write_time(item, first_time + std::chrono::seconds(5));
  ASSERT_TRUE(RenderThumbnail(item, thumb));
  EXPECT_EQ(*testing::PlayedThumbnail(thumb).area, (Rect{128, 0, 384, 512}));
}


TEST_F(RenderedPictureTest, APictureIsAcquiredOnceAndKeptForLaterDraws) {
  const std::string item = folder.write_file("once.bmp", testing::quadrant_bmp(100, 50));
  ItemPicture picture;
  picture.SetPath(item);
  EXPECT_EQ(picture.RequestSize(), (platform::Size{512, 512}));
  emf::Recorder first;
  ASSERT_TRUE(picture.DrawInto(&first, 0, 0, 10, 200));
  EXPECT_EQ(picture.RequestSize(), (platform::Size{32, 200}));  // the minimum request is 32
  ASSERT_EQ(std::remove(item.c_str()), 0);
  // The item is gone, yet the picture held since the first draw is drawn.
  emf::Recorder second;
  ASSERT_TRUE(picture.DrawInto(&second, 0, 0, 512, 512));
  EXPECT_EQ(testing::count_of(testing::record_types(second.finish()), emf::kStretchDIBits), 1u);
  // A new path drops it: that item is gone, so nothing is drawn.
  picture.SetPath(item);
  emf::Recorder third;
  EXPECT_FALSE(picture.DrawInto(&third, 0, 0, 512, 512));
  EXPECT_EQ(picture.GetPath(), item);
}


}  // namespace
}  // namespace orvik
