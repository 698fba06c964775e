// Creating cache folders with their missing ancestors: by character under
// Shift-JIS, private to the user, and traced when a level cannot be made.
#include "thumbs/folder_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/multibyte.h"
#include "platform/text_encoding.h"
#include "support/code_page_scope.h"
#include "support/file_checks.h"
#include "support/native_files.h"
#include "thumbs/cache_root.h"
#include "thumbs/cache_status.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;
using testing::CacheRoot;
using testing::CodePageScope;

const std::string S(1, platform::kPathSeparator);

// Every folder and file below `folder`, however deep.
std::size_t entries_below(const std::string& folder) {
  std::size_t count = 0;
  for (auto it = fs::recursive_directory_iterator(testing::native_path(folder)); it != fs::recursive_directory_iterator();
       ++it) {
    ++count;
  }
  return count;
}

std::string message_for(const std::string& level) {
  return platform::program_text("フォルダが作成できません") + level + "\r";
}

TEST(FolderTree, MakesTheMissingLevelsPrivately) {
  const CacheRoot root;
  const std::string deep = root.at("a/b/c");
  EXPECT_TRUE(CreateFolderTree(deep));
  EXPECT_TRUE(PassesFolderTest(deep));
  EXPECT_EQ(entries_below(root.at("a")), 2u);
  if (S == "/") {
    for (const char* level : {"a", "a/b", "a/b/c"}) {
      EXPECT_EQ(fs::status(root.at(level)).permissions() & fs::perms::all, fs::perms::owner_all) << level;
    }
  }
  // Once there, nothing more is made; a trailing separator changes nothing.
  EXPECT_TRUE(CreateFolderTree(deep + S));
  EXPECT_TRUE(CreateFolderTree(root.at("a/b")));
  EXPECT_EQ(entries_below(root.at("a")), 2u);
  EXPECT_TRUE(CreateFolderTree(root.at("a//x")));
  EXPECT_TRUE(PassesFolderTest(root.at("a/x")));
}

TEST(FolderTree, TrailBytesOfShiftJisAreNoSeparators) {
  CodePageScope scope(kCodePageShiftJis);
  const std::string omote = "\x95\x5C";
  const std::string so = "\x83\x5C";
  const std::string nou = "\x94\x5C";
  for (const std::string& first : {omote, so, nou}) {
    SCOPED_TRACE(::testing::PrintToString(first));
    const CacheRoot root;
    const std::string path = root.at(first + "/x/" + so + nou);
    EXPECT_TRUE(CreateFolderTree(path));
    EXPECT_TRUE(PassesFolderTest(root.at(first)));
    EXPECT_TRUE(PassesFolderTest(path));
    // Three levels, and so nothing named after a lead byte alone.
    EXPECT_EQ(entries_below(root.folder().path()), 3u);
  }
}

TEST(FolderTree, LevelInTheWayFailsOnceAndLeavesTheDeeperOnes) {
  const CacheRoot root;
  ASSERT_TRUE(testing::write_native_file(root.at("file"), "x"));
  EXPECT_FALSE(CreateFolderTree(root.at("file/a/b")));
  EXPECT_FALSE(testing::present(root.at("file/a")));
  EXPECT_EQ(testing::trace_entries(root, message_for(root.at("file"))), 1u);
  EXPECT_EQ(testing::trace_entries(root, message_for(root.at("file/a"))), 0u);
}

// The server and share of a network path are never made: the first level
// tried is the one below the share.
TEST(FolderTree, NetworkPathsStartBelowTheShare) {
  const CacheRoot root;
  const std::string server = "\\\\orvik-no-such-server";
  EXPECT_FALSE(CreateFolderTree(server + "\\share\\a\\b"));
  EXPECT_EQ(testing::trace_entries(root, message_for(server + "\\share\\a")), 1u);
  EXPECT_EQ(testing::trace_entries(root, message_for(server + "\\share")), 0u);
  EXPECT_EQ(testing::trace_entries(root, message_for(server)), 0u);
}

TEST(FolderTree, DrivesAreNeverMade) {
  const CacheRoot root;
  EXPECT_FALSE(CreateFolderTree("Q:\\orvik-missing\\x"));
  EXPECT_EQ(testing::trace_entries(root, message_for("Q:\\orvik-missing")), 1u);
  EXPECT_EQ(testing::trace_entries(root, message_for("Q:")), 0u);
}

}  // namespace
}  // namespace orvik
