#include "files/derived_names.h"

#include <gtest/gtest.h>

#include <string>

#include "files/multibyte.h"
#include "platform/separator.h"
#include "support/code_page_scope.h"

namespace orvik {
namespace {

using testing::CodePageScope;

// "表" in Shift-JIS: its trail byte is a backslash.
const std::string kOmote = "\x95\x5C";

struct NameCase {
  std::string path;
  std::string title;
  std::string extension;
  std::string stripped;
  std::string with_emf;
};

TEST(DerivedNames, TitleExtensionStripAndReplace) {
  CodePageScope scope(kCodePageShiftJis);
  const NameCase cases[] = {
      {"C:\\a\\b.txt", "b", "txt", "C:\\a\\b", "C:\\a\\b.emf"},
      {"C:\\a\\archive.tar.gz", "archive.tar", "gz", "C:\\a\\archive.tar", "C:\\a\\archive.tar.emf"},
      {"C:\\a\\README", "README", "", "C:\\a\\README", "C:\\a\\README.emf"},
      {"C:\\a\\.profile", "", "profile", "C:\\a\\", "C:\\a\\.emf"},
      {"b.txt", "b", "txt", "\\b", "\\b.emf"},
      {"C:\\a\\", "", "", "C:\\a\\", "C:\\a\\.emf"},
      {"C:\\a\\x?.txt", "", "", "C:\\a\\", "C:\\a\\.emf"},
      // A single space has neither title nor extension; a '?' in a folder
      // does not matter.
      {"C:\\a\\ ", "", "", "C:\\a\\", "C:\\a\\.emf"},
      {"C:\\a?\\b.txt", "b", "txt", "C:\\a?\\b", "C:\\a?\\b.emf"},
      // Only the name's dots count.
      {"C:\\a.d\\README", "README", "", "C:\\a.d\\README", "C:\\a.d\\README.emf"},
      {"C:\\a\\b.", "b", "", "C:\\a\\b", "C:\\a\\b.emf"},
      {"C:/a/b.txt", "b", "txt", "C:/a\\b", "C:/a\\b.emf"},
      {"", "", "", "\\", "\\.emf"},
      // Rooted at the first byte: stays rooted.
      {"\\b.txt", "b", "txt", "\\b", "\\b.emf"},
      {"/b.txt", "b", "txt", "/b", "/b.emf"},
      // The name is found by character: 表 ends in 0x5C but separates nothing.
      {"C:\\a\\" + kOmote + ".txt", kOmote, "txt", "C:\\a\\" + kOmote, "C:\\a\\" + kOmote + ".emf"},
      {"C:\\a\\" + kOmote, kOmote, "", "C:\\a\\" + kOmote, "C:\\a\\" + kOmote + ".emf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.path));
    EXPECT_EQ(file_title(c.path), c.title);
    EXPECT_EQ(file_extension(c.path), c.extension);
    EXPECT_EQ(strip_extension(c.path, '\\'), c.stripped);
    EXPECT_EQ(replace_extension(c.path, "emf", '\\'), c.with_emf);
    EXPECT_EQ(replace_extension(c.path, ".emf", '\\'), c.with_emf);
    EXPECT_EQ(replace_extension(c.path.c_str(), "emf", '\\'), c.with_emf);
    EXPECT_EQ(replace_extension(c.path, "", '\\'), c.stripped);
  }
}

TEST(DerivedNames, UnderUtf8ATrailingBackslashByteSeparates) {
  CodePageScope scope(kCodePageUtf8);
  const std::string path = "C:\\a\\" + kOmote + ".txt";
  EXPECT_EQ(file_title(path), "");
  EXPECT_EQ(file_extension(path), "txt");
  EXPECT_EQ(strip_extension(path, '\\'), "C:\\a\\\x95\\");
}

TEST(DerivedNames, InsertsThePlatformSeparatorByDefault) {
  const std::string sep(1, platform::kPathSeparator);
  EXPECT_EQ(strip_extension("b.txt"), sep + "b");
  EXPECT_EQ(replace_extension("b.txt", "emf"), sep + "b.emf");
  EXPECT_EQ(replace_extension(std::string("C:\\a\\b.txt"), "emf"), "C:\\a" + sep + "b.emf");
  EXPECT_EQ(replace_extension(static_cast<const char*>(nullptr), "emf"), sep + ".emf");
}

}  // namespace
}  // namespace orvik
