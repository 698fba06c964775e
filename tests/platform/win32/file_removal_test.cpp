// The Windows side of removal without links: separators at the end are
// ignored, a Shift-JIS trail byte 0x5C is part of a name, roots stay roots.
#include "platform/file_removal.h"

#include <gtest/gtest.h>

#include <string>

#include "support/native_files.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using platform::EntryKind;
using testing::TempFolder;

// "表" in Shift-JIS: its trail byte is a backslash.
const std::string kOmote = "\x95\x5C";

TEST(Win32FileRemoval, KindsIgnoreTrailingSeparatorsButNotTrailBytes) {
  TempFolder root;
  const std::string omote = root.path() + "\\" + kOmote;
  ASSERT_TRUE(testing::make_native_folder(omote));
  ASSERT_TRUE(testing::write_native_file(omote + "\\" + kOmote + ".txt", "x"));
  const std::string file = root.write_file("f.txt");
  const std::pair<std::string, EntryKind> cases[] = {
      {root.path(), EntryKind::folder},
      {root.path() + "\\\\", EntryKind::folder},
      {root.path() + "/", EntryKind::folder},
      {file, EntryKind::file},
      {file + "\\", EntryKind::file},
      {omote, EntryKind::folder},
      {omote + "\\" + kOmote + ".txt", EntryKind::file},
      // A lone lead byte would fall away in the conversion to UTF-16.
      {root.path() + "\\\x95", EntryKind::missing},
      {root.at("none"), EntryKind::missing},
      {"", EntryKind::missing},
      {"C:\\", EntryKind::folder},
  };
  for (const auto& [path, kind] : cases) {
    EXPECT_EQ(platform::entry_kind(path), kind) << ::testing::PrintToString(path);
  }
}

TEST(Win32FileRemoval, RemovesOnlyWhatIsAskedFor) {
  TempFolder root;
  const std::string omote = root.path() + "\\" + kOmote;
  ASSERT_TRUE(testing::make_native_folder(omote));
  const std::string inner = omote + "\\" + kOmote + ".txt";
  ASSERT_TRUE(testing::write_native_file(inner, "x"));
  EXPECT_FALSE(platform::remove_empty_folder(omote));
  EXPECT_FALSE(platform::remove_file(omote));
  EXPECT_FALSE(platform::remove_empty_folder(inner));
  EXPECT_TRUE(platform::remove_file(inner));
  EXPECT_EQ(platform::entry_kind(inner), EntryKind::missing);
  EXPECT_TRUE(platform::remove_empty_folder(omote + "\\"));
  EXPECT_EQ(platform::entry_kind(omote), EntryKind::missing);
  // Now empty, the folder is not reached through a name that is one byte
  // short of a character.
  EXPECT_FALSE(platform::remove_empty_folder(root.path() + "\\\x95"));
  EXPECT_EQ(platform::entry_kind(root.path()), EntryKind::folder);
  EXPECT_FALSE(platform::remove_empty_folder("C:\\"));
}

}  // namespace
}  // namespace orvik
