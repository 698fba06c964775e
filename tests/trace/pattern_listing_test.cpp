#include "trace/pattern_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/separator.h"
#include "support/code_page_scope.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using testing::TempFolder;

struct MatchCase {
  const char* path;
  const char* pattern;
  bool matches;
};

TEST(MatchesPattern, Table) {
  const MatchCase cases[] = {
      {"d/a.txt", "", true},
      {"d/abc", "*", true},
      {"d/a.txt", "*.*", true},
      {"d/abc", "*.*", false},
      // Only the file name counts.
      {"d.x/abc", "*.*", false},
      {"d\\x.y\\abc", "*.txt", false},
      // A to Z in any case.
      {"d/a.txt", "*.TXT", true},
      {"d/A.TXT", "*.txt", true},
      {"d/Report.Txt", "rEPORT.tXT", true},
      // Without a star the name begins and ends with the pattern.
      {"d/abc", "abc", true},
      {"d/abcxyzabc", "abc", true},
      {"d/abcx", "abc", false},
      {"d/xabc", "abc", false},
      // The pieces come in order and do not overlap.
      {"d/a", "a*a", false},
      {"d/aa", "a*a", true},
      {"d/aba", "a*a", true},
      {"d/bca", "*a*b*", false},
      {"d/xaybz", "*a*b*", true},
      {"d/report.txt", "rep*", true},
      {"d/xreport", "rep*", false},
      {"d/x.txt", "*.txt", true},
      {"d/.txt", "*.txt", true},
      {"d/txt", "*.txt", false},
      {"d/x.txt.bak", "*.txt", false},
      {"d/0315_14.txt", "*.txt", true},
      {"d/abc", "**", true},
      {"d/abc", "a**c", true},
      {"d/", "*.txt", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesPattern(c.path, c.pattern), c.matches) << c.path << " with " << c.pattern;
  }
}

// Two and three stars, with and without one at either end: each piece is
// looked for after the previous piece's first occurrence, and only an end
// without a star ties the name's start or end to a piece.
TEST(MatchesPattern, SeveralStarsTable) {
  const MatchCase cases[] = {
      {"d/a", "*a*", true},
      {"d/bab", "*a*", true},
      {"d/b", "*a*", false},
      {"d/xaby", "*ab*", true},
      {"d/xa_by", "*ab*", false},
      {"d/ab", "a*b*", true},
      {"d/axbz", "a*b*", true},
      {"d/xab", "a*b*", false},
      {"d/ba", "a*b*", false},
      {"d/xab", "*a*b", true},
      {"d/abx", "*a*b", false},
      {"d/ba", "*a*b", false},
      {"d/abc", "a*b*c", true},
      {"d/aXbYc", "a*b*c", true},
      {"d/abcc", "a*b*c", true},
      {"d/acb", "a*b*c", false},
      {"d/abcx", "a*b*c", false},
      {"d/aa", "a*a*a", false},
      {"d/aaa", "a*a*a", true},
      {"d/bab", "*b*ab", true},
      {"d/ab", "*b*ab", false},
      {"d/abb", "*ab*b", true},
      {"d/ab", "*ab*b", false},
      {"d/ab", "*a*b*", true},
      {"d/ba", "*a*b*", false},
      {"d/a.b.c", "*.*.*", true},
      {"d/a.b", "*.*.*", false},
      {"d/..", "*.*.*", true},
      {"d/abc", "a*b*c*", true},
      {"d/abcd", "a*b*c*", true},
      {"d/xabc", "a*b*c*", false},
      {"d/xaybzc", "*a*b*c", true},
      {"d/abcx", "*a*b*c", false},
      {"d/text.txt", "t*x*t", true},
      {"d/tx", "t*x*t", false},
      {"d/0315_14.TXT", "*_*.txt", true},
      {"d/0315.txt", "*_*.txt", false},
      {"d/bab", "**a**", true},
      {"d/xaybz", "*a**b*", true},
      {"d/aab", "a*ab", true},
      {"d/aba", "ab*ba", false},
      // One piece without stars is tied at both ends, even where the name
      // runs on between them.
      {"d/aaa", "aa", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesPattern(c.path, c.pattern), c.matches) << c.path << " with " << c.pattern;
  }
}

TEST(MatchesPattern, TrailBytesAreNotLetters) {
  const testing::CodePageScope shift_jis(kCodePageShiftJis);
  // "ア" is 83 41: its trail byte is the code of 'A', yet it is no letter,
  // so it does not match 83 61 ("ビ"), which a lower-cased 'A' would give.
  EXPECT_TRUE(MatchesPattern("d/\x83\x41.txt", "\x83\x41.TXT"));
  EXPECT_FALSE(MatchesPattern("d/\x83\x41.txt", "\x83\x61.txt"));
  EXPECT_FALSE(MatchesPattern("d/\x83\x61.txt", "\x83\x41.txt"));
}

TEST(DropEmpty, KeepsTheOrderOfTheRest) {
  EXPECT_EQ(DropEmpty({}), FileList{});
  EXPECT_EQ(DropEmpty({"", ""}), FileList{});
  EXPECT_EQ(DropEmpty({"b", "", "a", "", "b"}), (FileList{"b", "a", "b"}));
}

TEST(FilterByPattern, KeepsMatchingFilesInListOrder) {
  const FileList entries = {"d/b.TXT", "d/sub/", "d/c.log", "d/a.txt", "d/win.txt\\", "d/z.txt"};
  EXPECT_EQ(FilterByPattern(entries, "*.txt"), (FileList{"d/b.TXT", "d/a.txt", "d/z.txt"}));
  EXPECT_EQ(FilterByPattern(entries, "*"), (FileList{"d/b.TXT", "d/c.log", "d/a.txt", "d/z.txt"}));
  EXPECT_EQ(FilterByPattern({"d/sub/", "d\\sub\\"}, "*"), FileList{});
  EXPECT_EQ(FilterByPattern({}, "*"), FileList{});
}

TEST(FilterByPattern, AFileEndingInATrailByte0x5CIsNoFolder) {
  const testing::CodePageScope shift_jis(kCodePageShiftJis);
  // "表" is 95 5C.
  EXPECT_EQ(FilterByPattern({"d\\\x95\x5C", "d\\sub\\"}, "*"), FileList{"d\\\x95\x5C"});
}

TEST(ListMatchingFiles, ListsTheFolderAloneAndNoFolders) {
  TempFolder root;
  root.write_file("a.txt");
  root.write_file("B.TXT");
  root.write_file("c.log");
  root.write_file("deeper/d.txt");
  root.make_folder("folder.txt");
  FileList found = ListMatchingFiles(root.path(), "*.txt");
  std::sort(found.begin(), found.end());
  FileList expected = {root.at("B.TXT"), root.at("a.txt")};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
  EXPECT_EQ(ListMatchingFiles(root.path() + platform::kPathSeparator, "*.log"), FileList{root.at("c.log")});
  EXPECT_EQ(ListMatchingFiles(root.at("none"), "*"), FileList{});
}

}  // namespace
}  // namespace orvik
