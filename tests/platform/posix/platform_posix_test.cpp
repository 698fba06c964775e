#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "files/file_status.h"
#include "files/folder_listing.h"
#include "files/path_primitives.h"

#include <algorithm>
#include "files/multibyte.h"
#include "platform/code_page.h"
#include "support/code_page_scope.h"
#include "support/native_files.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using testing::TempFolder;

TEST(PosixCodePage, LinuxPathsAreUtf8) { EXPECT_EQ(platform::system_ansi_code_page(), kCodePageUtf8); }

TEST(PosixAttributes, DotNamesAreHiddenAndCannotBeUnhidden) {
  TempFolder tmp;
  const std::string dot = tmp.write_file(".profile");
  FileAttributes attrs(dot);
  EXPECT_EQ(attrs.has_bits(platform::kAttrHidden), platform::kAttrHidden);
  EXPECT_FALSE(attrs.clear_bits(platform::kAttrHidden));
  EXPECT_FALSE(attrs.make_plain());
  FileAttributes folder(tmp.path());
  EXPECT_FALSE(folder.clear_bits(platform::kAttrDirectory));
  EXPECT_EQ(FileAttributes(tmp.write_file("plain")).attributes(), platform::kAttrNormal);
}

TEST(PosixAttributes, ReadOnlyIsTheOwnersWritePermission) {
  TempFolder tmp;
  const std::string file = tmp.write_file("f");
  ASSERT_TRUE(FileAttributes(file).set_bits(platform::kAttrReadOnly));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & S_IWUSR, 0u);
  ASSERT_TRUE(FileAttributes(file).clear_bits(platform::kAttrReadOnly));
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
}

TEST(PosixListing, LinkToAFolderIsListedAsAFolder) {
  TempFolder tmp;
  tmp.make_folder("real");
  ASSERT_EQ(::symlink("real", tmp.at("link").c_str()), 0);
  FileList listed = enumerate_folder(tmp.path());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (FileList{tmp.at("link") + "/", tmp.at("real") + "/"}));
}

// An unreadable folder exists but cannot be listed. Root reads everything,
// so the listing runs in a child process that has dropped to "nobody".
TEST(PosixListing, FolderThatCannotBeReadListsNothing) {
  TempFolder tmp;
  const std::string locked = tmp.make_folder("locked");
  tmp.write_file("locked/secret.txt");
  ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);
  ASSERT_TRUE(testing::set_folder_listable(locked, false));
  ASSERT_EQ(::chmod(locked.c_str(), 0311), 0);  // may be entered, not read

  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    const bool exists = path_exists(locked.c_str());
    const bool empty = list_folder(locked).empty();
    ::_exit(exists && empty ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: listed or missing, 3: could not drop privileges";
  testing::set_folder_listable(locked, true);
}

// The finder's own full-path rule looks at the root's last byte; the
// program's looks at its last character, so a root ending in a Shift-JIS
// trail byte 0x5C still gets a separator.
TEST(PosixFolderFinder, FullPathStepsBackByCharacter) {
  testing::CodePageScope scope(kCodePageShiftJis);
  TempFolder tmp;
  const std::string omote = tmp.path() + "/\x95\x5C";
  ASSERT_TRUE(testing::make_native_folder(omote));
  ASSERT_TRUE(testing::write_native_file(omote + "/n", "x"));

  FolderFinder finder;
  bool more = finder.FindFile(omote + "*.*");  // the trail byte ends the root
  ASSERT_TRUE(more);
  std::string by_character;
  std::string by_byte;
  while (more) {
    more = finder.FindNextFile();
    if (finder.IsDots()) continue;
    by_character = finder.GetFilePath();
    by_byte = finder.platform::FileFinder::GetFilePath();
  }
  EXPECT_EQ(by_character, omote + "/n");
  EXPECT_EQ(by_byte, omote + "n");
}

}  // namespace
}  // namespace orvik
