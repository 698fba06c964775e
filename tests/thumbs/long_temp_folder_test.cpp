// The cache root's temporary folder in its long form, kept between calls:
// it follows every change of the temporary folder, and a folder that could
// not be converted yet is converted once it exists.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/separator.h"
#include "support/program_run.h"
#include "thumbs/cache_folder.h"
#include "thumbs/cache_root.h"

namespace orvik {
namespace {

using testing::CacheRoot;

TEST(LongTempFolder, FollowsTheTemporaryFolder) {
  const CacheRoot first("first");
  std::filesystem::create_directories(testing::native_path(first.temp()));
  EXPECT_EQ(LongTempFolder(), first.temp());
  {
    const CacheRoot second("second");
    std::filesystem::create_directories(testing::native_path(second.temp()));
    EXPECT_EQ(LongTempFolder(), second.temp());
    EXPECT_EQ(LongTempFolder(), second.temp());
  }
  EXPECT_EQ(LongTempFolder(), first.temp());
}

// Windows spells a folder's long form as the folder stands on the disk.
TEST(LongTempFolder, AFolderMadeLaterIsConvertedOnceItExists) {
  if (platform::kPathSeparator == '/') GTEST_SKIP() << "Linux paths have a single form";
  const CacheRoot root("Later");
  ASSERT_EQ(LongTempFolder(), root.temp());
  const std::string on_disk = root.folder().at("later");
  std::filesystem::create_directories(testing::native_path(on_disk));
  EXPECT_EQ(LongTempFolder(), on_disk + platform::kPathSeparator);
}

}  // namespace
}  // namespace orvik
