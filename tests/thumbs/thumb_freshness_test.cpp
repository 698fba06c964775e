// Which thumbnails count as standing: our own cache files only while they
// are not older than their item, the user's metafiles beside an item
// always.
#include "thumbs/thumb_freshness.h"

#include <gtest/gtest.h>

#include <ctime>

#include "files/path_primitives.h"
#include "platform/file_removal.h"
#include "support/file_times.h"
#include "support/native_files.h"
#include "thumbs/cache_name.h"
#include "thumbs/cache_root.h"
#include "thumbs/thumb_path.h"

namespace orvik {
namespace {

constexpr std::time_t kItemTime = 1700000000;

class ThumbFreshness : public ::testing::Test {
 protected:
  ThumbFreshness() {
    item = root.folder().write_file("items/a.txt");
    cached = CacheNameFor(item, 0);
    dotted = item + ".emf";
    sibling = root.folder().at("items/a.emf");
  }

  // Writes the thumbnail and gives it and the item their times.
  static bool write_aged(const std::string& thumb, std::time_t when) {
    return testing::write_native_file(thumb, "emf") && testing::set_modify_time(thumb, when);
  }

  testing::CacheRoot root;
  std::string item, cached, dotted, sibling;
};

TEST_F(ThumbFreshness, OnlyOurOwnCacheFilesAreJudgedByAge) {
  ASSERT_TRUE(testing::set_modify_time(item, kItemTime));
  const struct {
    const char* name;
    const std::string& thumb;
    std::time_t thumbTime;
    bool stands;
  } cases[] = {
      {"cache file older than the item", cached, kItemTime - 60, false},
      {"cache file one second older", cached, kItemTime - 1, false},
      {"cache file of the item's second", cached, kItemTime, true},
      {"cache file newer than the item", cached, kItemTime + 60, true},
      {"dotted metafile older than the item", dotted, kItemTime - 3600, true},
      {"sibling metafile older than the item", sibling, kItemTime - 3600, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(write_aged(c.thumb, c.thumbTime));
    EXPECT_EQ(InOwnCache(c.thumb), &c.thumb == &cached);
    EXPECT_EQ(ThumbnailStands(item, c.thumb), c.stands);
    ASSERT_TRUE(platform::remove_file(c.thumb));
  }
}

TEST_F(ThumbFreshness, NothingThereOrNothingToCompareWith) {
  EXPECT_FALSE(ThumbnailStands(item, cached)) << "no file";
  EXPECT_FALSE(ThumbnailStands(item, "")) << "no thumbnail path";
  ASSERT_TRUE(write_aged(cached, kItemTime - 60));
  ASSERT_TRUE(platform::remove_file(item));
  EXPECT_TRUE(ThumbnailStands(item, cached)) << "an item that is gone keeps its thumbnail";
}

// An outgrown cache file is passed by as if it were missing: a metafile
// beside the item answers, else the cache name, to be rendered again.
TEST_F(ThumbFreshness, ThumbPathForPassesAnOutgrownCacheFileBy) {
  ASSERT_TRUE(testing::set_modify_time(item, kItemTime));
  ASSERT_TRUE(write_aged(cached, kItemTime - 60));
  EXPECT_EQ(ThumbPathFor(item), cached);
  ASSERT_TRUE(write_aged(sibling, kItemTime - 60));
  EXPECT_EQ(ThumbPathFor(item), sibling);
  ASSERT_TRUE(testing::set_modify_time(cached, kItemTime + 60));
  EXPECT_EQ(ThumbPathFor(item), cached) << "a fresh cache file wins again";
}

}  // namespace
}  // namespace orvik
