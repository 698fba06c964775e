/*
 * Checks what the file system reports about a path: type, size and times from one status query,
 * existence, and the attribute word with its read-only bit. Each test builds real files in its own
 * temporary folder and compares the answers with what it has just written. Paths are also tried
 * with the other platform's separator, with trailing separators and with nothing behind them.
 */
#include "files/file_status.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>

#include "files/path_primitives.h"
#include "platform/separator.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using testing::TempFolder;

// Swaps each native separator for the other platform's: "/tmp/x" becomes "\\tmp\\x" on Linux, and
// "C:\\x" becomes "C:/x" on Windows.
std::string with_foreign_separators(std::string path) {
  const char foreign = platform::kPathSeparator == '\\' ? '/' : '\\';
  for (char& c : path) {
    if (c == platform::kPathSeparator) c = foreign;
  }
  return path;
}

TEST(FileStatus, ReportsTypeSizeAndTimesOfOneQuery) {
  TempFolder tmp;
  const std::string file = tmp.write_file("data.bin", std::string(1234, 'z'));
  // Taken after the write, so the file's times lie at or just before it; the 120 seconds allowed
  // below absorb coarse or slightly differing clocks.
  const std::int64_t now = std::time(nullptr);

  const FileStatus status(file.c_str());
  EXPECT_FALSE(status.failed());
  EXPECT_TRUE(status.is_file());
  EXPECT_FALSE(status.is_dir());
  // Masked to the file type bits, as in stat, where 0x8000 marks a regular file. The permission
  // bits vary with the platform and stay out of the comparison.
  EXPECT_EQ(status.mode() & 0xF000, 0x8000);
  EXPECT_EQ(status.size(), 1234);
  EXPECT_NEAR(static_cast<double>(status.modify_time()), static_cast<double>(now), 120.0);
  EXPECT_NEAR(static_cast<double>(status.access_time()), static_cast<double>(now), 120.0);
  EXPECT_NEAR(static_cast<double>(status.change_time()), static_cast<double>(now), 120.0);

  const FileStatus folder(tmp.path().c_str());
  EXPECT_TRUE(folder.is_dir());
  EXPECT_FALSE(folder.is_file());
}

TEST(FileStatus, FailedQueryZeroesEveryMember) {
  TempFolder tmp;
  const std::string missing = tmp.at("missing.txt");
  const FileStatus status(missing.c_str());
  EXPECT_TRUE(status.failed());
  EXPECT_EQ(status.size(), 0);
  EXPECT_EQ(status.mode(), 0);
  EXPECT_EQ(status.modify_time(), 0);
  EXPECT_FALSE(status.is_file());
  EXPECT_FALSE(status.is_dir());
}

TEST(FileStatus, AcceptsTheForeignSeparator) {
  TempFolder tmp;
  const std::string file = tmp.write_file("sub/x.txt", "abc");
  EXPECT_EQ(FileStatus(with_foreign_separators(file).c_str()).size(), 3);
}

TEST(Existence, FilesAndFoldersWithAndWithoutTrailingSeparators) {
  TempFolder tmp;
  const std::string file = tmp.write_file("a.txt");
  const std::string folder = tmp.make_folder("sub");
  const std::string empty_file = tmp.write_file("empty.txt", "");
  const std::string sep(1, platform::kPathSeparator);

  struct Case {
    std::string path;
    bool exists;
    bool is_folder;
  } const cases[] = {
      {"", false, false},
      {file, true, false},
      {empty_file, true, false},
      {folder, true, true},
      {folder + sep, true, true},
      {with_foreign_separators(folder + sep), true, true},
      {tmp.at("nothing"), false, false},
      {tmp.at("nothing") + sep, false, false},
  };
  // A trailing separator must not hide a folder that exists, nor make a missing one appear; a file
  // of zero bytes still exists.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(path_exists(c.path.c_str()), c.exists);
    EXPECT_EQ(folder_exists(c.path.c_str()), c.is_folder);
  }
  EXPECT_FALSE(path_exists(nullptr));
  EXPECT_FALSE(folder_exists(nullptr));
}

TEST(FileAttributes, ReadOnlyBitRoundTripsThroughTheFileSystem) {
  TempFolder tmp;
  const std::string file = tmp.write_file("ro.txt");

  FileAttributes plain(file);
  ASSERT_FALSE(plain.invalid());
  // has_bits answers the bits of the mask that are set, not a yes or no, so 0 here means that
  // neither of the two is present.
  EXPECT_EQ(plain.has_bits(platform::kAttrReadOnly | platform::kAttrDirectory), 0u);
  EXPECT_EQ(plain.path(), file);
  EXPECT_TRUE(plain.set_bits(platform::kAttrReadOnly));
  // The stored word is not refreshed by a write.
  EXPECT_EQ(plain.has_bits(platform::kAttrReadOnly), 0u);

  // A new object is needed to see the bit, since the attributes are read when it is constructed.
  FileAttributes read_only(file);
  EXPECT_EQ(read_only.has_bits(platform::kAttrReadOnly), platform::kAttrReadOnly);
  EXPECT_TRUE(read_only.make_plain());
  EXPECT_EQ(FileAttributes(file).has_bits(platform::kAttrReadOnly), 0u);
  // Nothing to clear answers success without writing.
  EXPECT_TRUE(FileAttributes(file).clear_if_set(platform::kAttrReadOnly));
}

TEST(FileAttributes, FoldersAndFailures) {
  TempFolder tmp;
  const std::string folder = tmp.make_folder("sub");
  // Both trailing separators are dropped from the path the object keeps.
  const FileAttributes attrs(folder + platform::kPathSeparator + platform::kPathSeparator);
  EXPECT_EQ(attrs.has_bits(platform::kAttrDirectory), platform::kAttrDirectory);
  EXPECT_EQ(attrs.path(), folder);

  FileAttributes missing(tmp.at("missing"));
  EXPECT_TRUE(missing.invalid());
  // The word for a failed read has all bits set, so test invalid() before trusting single bits.
  // The kept path is empty as well, and a write through such an object fails.
  EXPECT_EQ(missing.attributes(), 0xFFFFFFFFu);
  EXPECT_EQ(missing.path(), "");
  EXPECT_FALSE(missing.clear_bits(platform::kAttrReadOnly));
}

}  // namespace
}  // namespace orvik
