// A cache file is replaced whole, private to its owner, and a failed
// replacement leaves neither a partial file nor its temporary behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/qt/cache_file_write.h"
#include "support/file_checks.h"
#include "support/temp_folder.h"

namespace orvik::platform::qt {
namespace {

std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

long entries_in(const std::string& folder) {
  return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

TEST(CacheFileWrite, ReplacesTheFileWholeWithModeSixHundred) {
  testing::TempFolder folder;
  const std::string target = folder.write_file("thumb.png", "an older, longer thumbnail");
  ::chmod(target.c_str(), 0644);
  ASSERT_TRUE(replace_cache_file(target, bytes_of("new")));
  EXPECT_EQ(testing::file_bytes(target), "new");
  struct stat status {};
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(entries_in(folder.path()), 1);
}

TEST(CacheFileWrite, AFailedReplacementLeavesNothingBehind) {
  testing::TempFolder folder;
  // A folder at the name cannot be renamed over.
  const std::string occupied = folder.make_folder("thumb.png");
  folder.write_file("thumb.png/inside");
  EXPECT_FALSE(replace_cache_file(occupied, bytes_of("new")));
  EXPECT_TRUE(std::filesystem::is_directory(occupied));
  EXPECT_EQ(entries_in(folder.path()), 1);
  EXPECT_FALSE(replace_cache_file(folder.at("missing/thumb.png"), bytes_of("new")));
  EXPECT_EQ(entries_in(folder.path()), 1);
}

}  // namespace
}  // namespace orvik::platform::qt
