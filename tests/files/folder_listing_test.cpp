/*
 * Checks the listing of a folder's direct entries, and the program's argument list.
 * enumerate_folder is given the folder itself, whereas list_folder also takes a trailing separator
 * or the path of a file inside. A path that leads to no folder gives an empty list, not an error.
 * The last test guards the cached arguments against changes made by a caller.
 */
#include "files/folder_listing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "files/arguments.h"
#include "files/multibyte.h"
#include "files/path_primitives.h"
#include "platform/separator.h"
#include "support/code_page_scope.h"
#include "support/native_files.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using testing::CodePageScope;
using testing::TempFolder;

const char kSep = platform::kPathSeparator;

// The file system promises no order for its entries, so both sides are sorted before they are
// compared.
FileList sorted(FileList list) {
  std::sort(list.begin(), list.end());
  return list;
}

class FolderListing : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp_.write_file("a.txt");
    tmp_.write_file(".hidden");
    tmp_.write_file("sub/inner.txt");
    tmp_.make_folder("empty");
  }
  FileList expected() const {
    // Folders end in a separator and files do not. "sub/inner.txt" is left out because the listing
    // does not descend.
    return sorted({tmp_.at(".hidden"), tmp_.at("a.txt"), tmp_.at("empty") + kSep, tmp_.at("sub") + kSep});
  }
  TempFolder tmp_;
};

TEST_F(FolderListing, ListsEveryEntryFoldersWithASeparator) {
  EXPECT_EQ(sorted(enumerate_folder(tmp_.path())), expected());
  EXPECT_EQ(sorted(list_folder(tmp_.path())), expected());
}

TEST_F(FolderListing, TrailingSeparatorAndFilePathsListTheFolder) {
  EXPECT_EQ(sorted(list_folder(tmp_.path() + kSep)), expected());
  // For a file's path the folder around it is listed, not the file alone.
  EXPECT_EQ(sorted(list_folder(tmp_.at("a.txt"))), expected());
  EXPECT_EQ(sorted(list_folder(tmp_.at("a.txt").c_str())), expected());
}

TEST_F(FolderListing, EmptyMissingAndRootlessPathsListNothing) {
  EXPECT_EQ(list_folder(tmp_.at("empty")), FileList{});
  EXPECT_EQ(list_folder(tmp_.at("missing")), FileList{});
  EXPECT_EQ(list_folder(tmp_.at("missing") + kSep + "x.txt"), FileList{});
  EXPECT_EQ(list_folder(""), FileList{});
  EXPECT_EQ(list_folder(std::string(1, kSep)), FileList{});
  EXPECT_EQ(list_folder(static_cast<const char*>(nullptr)), FileList{});
  EXPECT_EQ(enumerate_folder(tmp_.at("missing")), FileList{});
}

TEST(FolderListingShiftJis, FolderEndingInTrailByteBackslashGetsOneSeparator) {
  if (kSep != '\\') GTEST_SKIP() << "a backslash byte in a Linux name reads as a separator (a known limit)";
  CodePageScope scope(kCodePageShiftJis);
  TempFolder tmp;
  const std::string folder = tmp.path() + kSep + "\x95\x5C";  // 表
  ASSERT_TRUE(testing::make_native_folder(folder));
  ASSERT_TRUE(testing::write_native_file(folder + kSep + "n.txt", "x"));
  // The folder's last byte is a backslash but belongs to 表, so a separator still has to be added.
  // The next line already has one and must not get a second.
  EXPECT_EQ(list_folder(folder), FileList{folder + kSep + "n.txt"});
  EXPECT_EQ(list_folder(folder + kSep), FileList{folder + kSep + "n.txt"});
}

TEST(Arguments, ElementZeroIsThisProgramAndTheCacheIsStable) {
  const FileList first = get_arv();
  ASSERT_FALSE(first.empty());
  // Depends on the test program's file name containing "files_tests".
  EXPECT_NE(file_part(first.front()).find("files_tests"), std::string::npos) << first.front();
  FileList copy = get_arv();
  copy.push_back("changed");
  EXPECT_EQ(get_arv(), first);
}

}  // namespace
}  // namespace orvik
