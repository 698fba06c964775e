/*
 * Checks that create_folders makes each missing folder along a path and answers whether the whole
 * path is there at the end. The tests run it on real folders and then look at the disk, both for
 * what should have appeared and for what must not. They cover mixed separators, Shift-JIS names,
 * network paths and missing drives. Some cases apply to one platform only and are chosen by its
 * separator.
 */
#include "files/folder_creation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/multibyte.h"
#include "files/path_primitives.h"
#include "platform/separator.h"
#include "support/code_page_scope.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using testing::TempFolder;

const char kSep = platform::kPathSeparator;
const char kForeign = kSep == '\\' ? '/' : '\\';
const bool kOnLinux = kSep == '/';

bool is_folder(const std::string& path) { return std::filesystem::is_directory(testing::native_path(path)); }

TEST(CreateFolders, ChainsOfFolders) {
  TempFolder tmp;
  tmp.make_folder("a");
  tmp.write_file("file.txt");
  // The rows share one folder and run in order. An empty path and an existing folder count as
  // success. A file in the way is a failure, yet "p/file.txt" becomes a folder of that name, since
  // the last part is treated as a folder even without a separator after it.
  const struct {
    std::string path;
    bool created;
    std::vector<std::string> then_folders;  // relative to tmp
  } cases[] = {
      {"", true, {}},
      {tmp.path(), true, {}},
      {tmp.at("a") + kSep, true, {"a"}},
      {tmp.at("a/b/c") + kSep, true, {"a/b", "a/b/c"}},
      // Mixed, doubled and trailing separators, as in "C:/a//b".
      {tmp.path() + kForeign + "m" + kForeign + kForeign + "n" + kSep + kSep + "o" + kForeign,
       true,
       {"m", "m/n", "m/n/o"}},
      {tmp.at("file.txt/sub"), false, {}},
      {tmp.at("p/file.txt"), true, {"p", "p/file.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(create_folders(c.path), c.created);
    for (const std::string& folder : c.then_folders) EXPECT_TRUE(is_folder(tmp.at(folder))) << folder;
  }
  EXPECT_FALSE(is_folder(tmp.at("file.txt/sub")));
}

// In Shift-JIS the trail byte of 表, ソ and 能 is 0x5C: it belongs to its
// character and never separates, wherever the character stands.
TEST(CreateFolders, ATrailByteIsNoSeparator) {
  // Where a character ends depends on the code page, so this must be in force before the paths are
  // split.
  const testing::CodePageScope code_page(kCodePageShiftJis);
  const struct {
    const char* what;
    std::string character;
  } characters[] = {{"表", "\x95\x5C"}, {"ソ", "\x83\x5C"}, {"能", "\x94\x5C"}};
  for (const auto& c : characters) {
    SCOPED_TRACE(c.what);
    // The name that a split at the trail byte would leave behind, such as the lone byte 0x95 for
    // 表. The checks at the end of the loop make sure no such folder appears.
    const std::string lead_only = c.character.substr(0, 1);
    const struct {
      std::string path;  // relative to the test folder
      std::vector<std::string> then_folders;
    } cases[] = {
        {c.character + kSep + "x", {c.character, c.character + kSep + "x"}},
        {c.character, {c.character}},
        {c.character + kSep, {c.character}},
        {std::string("a") + kForeign + c.character + kForeign + c.character + "b" + kForeign,
         {"a", "a" + std::string(1, kSep) + c.character, "a" + std::string(1, kSep) + c.character + kSep + c.character + "b"}},
    };
    for (const auto& row : cases) {
      SCOPED_TRACE(row.path);
      // A new folder for each row, so that one made by an earlier row cannot satisfy the checks.
      TempFolder tmp;
      EXPECT_TRUE(create_folders(tmp.path() + kSep + row.path));
      for (const std::string& folder : row.then_folders) {
        EXPECT_TRUE(is_folder(tmp.path() + kSep + folder)) << folder;
      }
      EXPECT_FALSE(std::filesystem::exists(testing::native_path(tmp.path() + kSep + lead_only)));
      EXPECT_FALSE(std::filesystem::exists(testing::native_path(tmp.path() + kSep + "a" + kSep + lead_only)));
    }
  }
}

TEST(CreateFolders, NetworkPathsNeverCreateTheirServerOrShare) {
  const std::string unc = std::string(2, kSep) + "orvik-no-such-server" + kSep + "share" + kSep + "x" + kSep + "y";
  EXPECT_FALSE(create_folders(unc));
  if (!kOnLinux) return;
  // On Linux "//tmp/<name>" is a real path, "tmp" standing for the server and
  // the folder below for the share; so the rule shows in what gets made.
  EXPECT_FALSE(std::filesystem::exists("/orvik-no-such-server"));
  TempFolder tmp;
  const std::filesystem::path folder(tmp.path());
  // The path's parts are "/", "tmp" and the folder's name, which makes three. At any other depth
  // the server and share would not fall on these two levels.
  if (std::distance(folder.begin(), folder.end()) != 3) GTEST_SKIP() << "the test folder is not two levels below /";
  const std::string server = "/" + folder.parent_path().string();  // "//tmp"
  const std::string missing_share = server + "/" + folder.filename().string() + "-not-there";
  EXPECT_FALSE(create_folders(missing_share + "/x/y"));
  // Dropping the first character turns "//tmp/..." into the plain path "/tmp/...". The share must
  // not have been made on the way to "x/y".
  EXPECT_FALSE(std::filesystem::exists(missing_share.substr(1)));
  // With a share that exists, the folders below it are created as usual.
  EXPECT_TRUE(create_folders(server + "/" + folder.filename().string() + "/x/y"));
  EXPECT_TRUE(is_folder(tmp.at("x/y")));
}

TEST(CreateFolders, ThroughAMissingDriveFailsBelowTheDrive) {
  if (kOnLinux) GTEST_SKIP() << "drive letters are Windows paths";
  std::string drive;
  // Tries Y down to E and takes the first letter without a root folder; the test fails if all of
  // them are in use.
  for (char letter = 'Y'; letter > 'D' && drive.empty(); --letter) {
    const std::string root = std::string(1, letter) + ":\\";
    if (!std::filesystem::exists(root)) drive = std::string(1, letter) + ":";
  }
  ASSERT_FALSE(drive.empty());
  EXPECT_FALSE(create_folders(drive + "\\a\\b"));
}

}  // namespace
}  // namespace orvik
