#include "files/label_elision.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "files/multibyte.h"
#include "platform/separator.h"
#include "support/code_page_scope.h"

namespace orvik {
namespace {

using testing::CodePageScope;

// "表" in Shift-JIS: its trail byte is a backslash.
const std::string kOmote = "\x95\x5C";

struct RootCase {
  std::string path;
  std::string root;
};

TEST(LabelElision, RootPartIsTheDriveOrTheServer) {
  CodePageScope scope(kCodePageShiftJis);
  const RootCase cases[] = {
      {"", ""},
      {"C", ""},
      {"C:", "C:"},
      {"C:\\data\\a.txt", "C:"},
      {"c:relative", "c:"},
      {"ab:c", ""},
      {"\\\\server\\share\\x", "\\\\server"},
      {"//server/share/x", "//server"},
      // A backslash anywhere after the pair wins over an earlier slash.
      {"\\\\srv/share\\x", "\\\\srv/share"},
      {"//srv/share", "//srv"},
      // No separator after the server name: no root at all.
      {"\\\\server", ""},
      {"//server", ""},
      {"\\\\", ""},
      {"\\\\\\x", "\\\\"},
      // A mixed pair is not a network path.
      {"\\/srv\\x", ""},
      {"\\alpha\\beta", ""},
      {"relative\\dir", ""},
      // Byte-wise: the trail byte of 表 ends the server name.
      {"\\\\" + kOmote + "x\\share", "\\\\\x95"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(root_part(c.path), c.root) << ::testing::PrintToString(c.path);
  }
}

struct ElideCase {
  std::string path;
  std::uint32_t max;
  std::string label;
};

// Plain ASCII paths elide alike under every code page.
TEST(LabelElision, ElidePathKeepsFrontEllipsisAndTail) {
  const ElideCase cases[] = {
      // The worked examples, budget 30.
      {"C:\\data\\a.txt", 30, "C:\\data\\a.txt"},
      {"C:\\Users\\user\\Documents\\reports\\2024\\summary.xlsx", 30, "C:\\Users\\...\\2024\\summary.xlsx"},
      {"C:\\alpha\\beta\\gamma\\delta\\file.txt", 30, "C:\\alpha\\...\\delta\\file.txt"},
      {"\\\\server\\share\\projects\\alpha\\beta\\file.txt", 30, "\\\\server\\share\\...\\file.txt"},
      {"\\alpha\\beta\\gamma\\delta\\file.txt", 30, "\\alpha\\...\\delta\\file.txt"},
      {"relative\\dir\\sub\\deeper\\name.doc", 30, "relative\\...\\deeper\\name.doc"},
      {"C:\\alpha\\beta\\gamma\\delta\\epsilon\\", 30, "C:\\alpha\\...\\delta\\epsilon\\"},
      {"D:/photos/2023/summer/beach/IMG_0001.JPG", 30, "D:/photos\\...\\IMG_0001.JPG"},
      {"C:\\a_rather_long_folder\\b\\c\\report_2024_final.txt", 30, "report_2024_final.txt"},
      {"C:\\work\\very_long_file_name_that_exceeds.txt", 30, "very_long_file_name_that_exceeds.txt"},
      // Exactly the budget stays; one byte more is shortened.
      {"C:\\alpha\\beta\\gamma\\delta\\f.tx", 30, "C:\\alpha\\beta\\gamma\\delta\\f.tx"},
      {"C:\\alpha\\beta\\gamma\\delta\\f.txt", 30, "C:\\alpha\\...\\gamma\\delta\\f.txt"},
      // Files in a drive root: only "C:" is the head, so a long one shows
      // its name alone.
      {"C:\\abcdefghijklmnopqrstuvwxy.t", 30, "C:\\abcdefghijklmnopqrstuvwxy.t"},
      {"C:\\abcdefghijklmnopqrstuvwxyz.t", 30, "abcdefghijklmnopqrstuvwxyz.t"},
      {"C:\\abcdefghijklmnopqrstuvwxyz_long.t", 30, "abcdefghijklmnopqrstuvwxyz_long.t"},
      // A network path without a separator after the server has no root.
      {"\\\\a_very_long_server_name_here_x", 30, "a_very_long_server_name_here_x"},
      // Slashes stay in head and tail; the inserted separators are `sep`.
      {"D:/pics/aa/b/c/d/e/f/2023/x.jpg", 30, "D:/pics\\...\\c/d/e/f/2023/x.jpg"},
      {"C:/aa/bb\\cc\\dd\\ee\\file.txt", 24, "C:/aa/bb\\...\\ee\\file.txt"},
      // The tail is cut at a backslash before any earlier slash.
      {"C:\\top\\a/b/c/d\\name.txt", 22, "C:\\top\\...\\name.txt"},
      // Trailing separators: each costs a budget byte, one comes back as `sep`.
      {"C:/alpha/beta/", 30, "C:/alpha/beta\\"},
      {"C:\\alpha\\beta\\gamma\\delta\\ff\\\\", 30, "C:\\alpha\\beta\\gamma\\delta\\ff\\"},
      {"\\", 30, ""},
      {"", 30, ""},
      {"", 0, ""},
      // Front, ellipsis and name just fit, or miss by one byte.
      {"C:\\alpha\\beta\\gamma\\file.txt", 21, "C:\\alpha\\...\\file.txt"},
      {"C:\\alpha\\beta\\gamma\\file.txt", 20, "file.txt"},
      // Tiny and huge budgets.
      {"abc", 0, "abc"},
      {"C:\\a\\b", 0, "b"},
      {"C:\\aaaa\\bbbb\\cccc\\dddd\\", 0, "dddd\\"},
      {"C:\\aaaa\\bbbb\\cccc\\dddd\\", 1, "dddd\\"},
      {"C:\\a\\b\\c", 5, "c"},
      {"C:\\Users\\user\\Documents\\reports\\2024\\summary.xlsx", 0xFFFFFFFFu,
       "C:\\Users\\user\\Documents\\reports\\2024\\summary.xlsx"},
  };
  for (const int code_page : {kCodePageShiftJis, kCodePageUtf8}) {
    CodePageScope scope(code_page);
    for (const auto& c : cases) {
      EXPECT_EQ(elide_path(c.path, c.max, '\\'), c.label)
          << ::testing::PrintToString(c.path) << " budget " << c.max << " cp " << code_page;
    }
  }
}

struct CodePageCase {
  int code_page;
  std::string path;
  std::string label;
};

// Separator searches are byte-wise, so a trail byte 0x5C cuts; the file name
// is found character by character.
TEST(LabelElision, TrailByteBackslashCutsButNeverSplitsTheName) {
  const CodePageCase cases[] = {
      // The tail loses "abcdef表" up to the trail byte.
      {kCodePageShiftJis, "C:\\data\\abcdef" + kOmote + "cd\\file_name.txt", "C:\\data\\...\\cd\\file_name.txt"},
      // The head ends before the trail byte, on the lead byte 0x95.
      {kCodePageShiftJis, "C:\\ab" + kOmote + "cd\\efgh\\ijkl\\mnop\\file.txt",
       "C:\\ab\x95\\...\\ijkl\\mnop\\file.txt"},
      // One name under Shift-JIS; two components under UTF-8.
      {kCodePageShiftJis, "C:\\report_" + kOmote + "_final_version_2024.txt",
       "report_" + kOmote + "_final_version_2024.txt"},
      {kCodePageUtf8, "C:\\report_" + kOmote + "_final_version_2024.txt", "_final_version_2024.txt"},
  };
  for (const auto& c : cases) {
    CodePageScope scope(c.code_page);
    EXPECT_EQ(elide_path(c.path, 30, '\\'), c.label) << ::testing::PrintToString(c.path) << " cp " << c.code_page;
  }
}

// Separators set aside at the end come back one at a time until the label
// ends in one: a backslash after a lone lead byte is taken as its trail
// byte, so a second follows when two were set aside.
TEST(LabelElision, SeparatorsComeBackAfterALoneLeadByte) {
  struct Case {
    int code_page;
    std::string path;
    char sep;
    std::uint32_t max;
    std::string label;
  } const cases[] = {
      {kCodePageShiftJis, "\x81\x2F\x2F", '\\', 30, "\x81\x5C\x5C"},
      {kCodePageShiftJis, "\x81\x2F\x2F\x2F", '\\', 30, "\x81\x5C\x5C"},
      {kCodePageShiftJis, "\x81\x2F", '\\', 30, "\x81\x5C"},
      {kCodePageShiftJis, "\x81\x2F\x2F", '/', 30, "\x81/"},
      {kCodePageShiftJis, "\x81\x2F\x2F", '\\', 0, "\x81\x5C\x5C"},
      {kCodePageUtf8, "\x81\x2F\x2F", '\\', 30, "\x81\x5C"},
      // A truncated UTF-8 character takes no separator into it.
      {kCodePageUtf8, "\xE3\x81\x2F\x2F", '\\', 30, "\xE3\x81\x5C"},
      // Elided first, then the separators come back.
      {kCodePageShiftJis, "C:\\aaaa\\bbbb\\cccc\\dd\x95//", '\\', 20, "C:\\aaaa\\...\\dd\x95\\\\"},
  };
  for (const auto& c : cases) {
    CodePageScope scope(c.code_page);
    EXPECT_EQ(elide_path(c.path, c.max, c.sep), c.label)
        << ::testing::PrintToString(c.path) << " budget " << c.max << " cp " << c.code_page;
  }
}

TEST(LabelElision, InsertsThePlatformSeparatorByDefault) {
  const std::string sep(1, platform::kPathSeparator);
  EXPECT_EQ(elide_path("C:\\Users\\user\\Documents\\reports\\2024\\summary.xlsx", 30),
            "C:\\Users" + sep + "..." + sep + "2024\\summary.xlsx");
  EXPECT_EQ(elide_path("/home/user/", 30), "/home/user" + sep);
}

TEST(LabelElision, LongHostileInputsFinish) {
  CodePageScope scope(kCodePageShiftJis);
  const std::string slashes(64 * 1024, '/');
  EXPECT_EQ(elide_path(slashes, 30, '\\'), "");
  std::string many;
  for (int i = 0; i < 20000; ++i) many += "d/";
  many += "name.txt";
  EXPECT_EQ(elide_path(many, 30, '\\'), "d\\...\\d/d/d/d/d/d/d/d/name.txt");
}

}  // namespace
}  // namespace orvik
