#include "thumbs/creatable_name.h"
#include "thumbs/render_thumbnail.h"

#include <gtest/gtest.h>

#include "files/path_primitives.h"
#include "platform/emf/recorder.h"
#include "platform/separator.h"
#include "support/environment_scope.h"
#include "support/temp_folder.h"
#include "thumbs/item_picture.h"
#include "thumbs/thumbnail_checks.h"

namespace orvik {
namespace {

namespace emf = platform::emf;

// Every test keeps the desktop's shared thumbnail cache inside its folder.
class RenderThumbnailTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  testing::EnvironmentScope cache{{{"XDG_CACHE_HOME", folder.at("cache")}}};
};

TEST_F(RenderThumbnailTest, AnItemThatIsGoneLeavesNoFile) {
  const std::string thumb = folder.at("gone.emf");
  EXPECT_FALSE(RenderThumbnail(folder.at("never-there.bmp"), thumb));
  EXPECT_FALSE(path_exists(thumb.c_str()));
  EXPECT_FALSE(path_exists(PartialThumbnailName(thumb).c_str()));
}

TEST_F(RenderThumbnailTest, AMissingCacheFolderWritesNothing) {
  const std::string item = folder.write_file("a.bmp", testing::quadrant_bmp(64, 64));
  const std::string thumb = folder.at("missing") + platform::kPathSeparator + "a.emf";
  EXPECT_FALSE(RenderThumbnail(item, thumb));
  EXPECT_FALSE(path_exists(thumb.c_str()));
}

// A thumbnail that its item has outgrown is made again in its place, on
// Windows too, where a plain rename refuses an existing target.
TEST_F(RenderThumbnailTest, AnOutgrownThumbnailIsReplaced) {
  const std::string item = folder.write_file("a.bmp", testing::quadrant_bmp(64, 64));
  const std::string thumb = folder.write_file("a.emf", "an old thumbnail");
  ASSERT_TRUE(RenderThumbnail(item, thumb));
  EXPECT_TRUE(testing::PlayedThumbnail(thumb).played);
  EXPECT_FALSE(path_exists(PartialThumbnailName(thumb).c_str()));
}

// A cache name may already be as long as the file system allows; the
// recording still needs a temporary name beside it that can be created.
TEST_F(RenderThumbnailTest, ATargetOfTheLongestCreatableNameIsWritten) {
  const std::string item = folder.write_file("a.bmp", testing::quadrant_bmp(64, 64));
  const std::string thumb = CreatableName(folder.at(std::string(300, 't') + ".emf"));
  ASSERT_TRUE(RenderThumbnail(item, thumb));
  EXPECT_TRUE(testing::PlayedThumbnail(thumb).played);
  EXPECT_FALSE(path_exists(PartialThumbnailName(thumb).c_str()));
}

TEST_F(RenderThumbnailTest, ALeftoverOfACutOffRenderIsReplacedNotKept) {
  const std::string item = folder.write_file("a.bmp", testing::quadrant_bmp(64, 64));
  const std::string thumb = folder.at("a.emf");
  folder.write_file("a.emf.rendering", "half a metafile");
  ASSERT_EQ(PartialThumbnailName(thumb), folder.at("a.emf.rendering"));
  ASSERT_TRUE(RenderThumbnail(item, thumb));
  EXPECT_FALSE(path_exists(PartialThumbnailName(thumb).c_str()));
  EXPECT_TRUE(testing::PlayedThumbnail(thumb).played);
  // A vanished item also clears a leftover and leaves the name free.
  folder.write_file("b.emf.rendering", "half a metafile");
  EXPECT_FALSE(RenderThumbnail(folder.at("b.bmp"), folder.at("b.emf")));
  EXPECT_FALSE(path_exists(folder.at("b.emf.rendering").c_str()));
  EXPECT_FALSE(path_exists(folder.at("b.emf").c_str()));
}

TEST_F(RenderThumbnailTest, DrawIntoRefusesWithoutAContextOrAPath) {
  const std::string item = folder.write_file("a.bmp", testing::quadrant_bmp(8, 8));
  ItemPicture picture;
  emf::Recorder dc;
  EXPECT_FALSE(picture.DrawInto(&dc, 0, 0, 512, 512));
  picture.SetPath(item);
  EXPECT_FALSE(picture.DrawInto(nullptr, 0, 0, 512, 512));
  EXPECT_TRUE(picture.Reset());
  EXPECT_EQ(picture.GetPath(), "");
  EXPECT_FALSE(picture.DrawInto(&dc, 0, 0, 512, 512));
}

}  // namespace
}  // namespace orvik
