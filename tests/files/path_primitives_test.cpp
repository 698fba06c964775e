/*
 * Holds the path string functions to tables of input and expected result. Some of them step by
 * whole characters and depend on the active code page, which a scope object sets; others look at
 * single bytes and may cut a two-byte character in half. Characters whose trail byte is a
 * backslash tell the two kinds apart. The last test sends very long runs of lead bytes and
 * separators through several of the functions.
 */
#include "files/path_primitives.h"

#include <gtest/gtest.h>

#include "files/multibyte.h"
#include "platform/separator.h"
#include "support/code_page_scope.h"

namespace orvik {
namespace {

using testing::CodePageScope;

// "表" in Shift-JIS: its trail byte is a backslash.
const std::string kOmote = "\x95\x5C";
// A katakana whose trail byte is a backslash too (0x83 0x5C).
const std::string kSo = "\x83\x5C";

// The field last is the first byte of the last character, so a two-byte character shows its lead
// byte there, and empty text gives '\0'.
struct CharCase {
  int code_page;
  std::string text;
  char last;
  std::string stripped;
  std::string appended;  // append_sep with a backslash
};

TEST(PathPrimitives, LastCharStripAndAppendStepByCharacter) {
  const CharCase cases[] = {
      {kCodePageShiftJis, "", '\0', "", ""},
      {kCodePageShiftJis, "C:\\a", 'a', "C:\\a", "C:\\a\\"},
      {kCodePageShiftJis, "C:\\a\\", '\\', "C:\\a", "C:\\a\\"},
      {kCodePageShiftJis, "C:\\a\\\\", '\\', "C:\\a\\", "C:\\a\\\\"},
      {kCodePageShiftJis, "C:/a/", '/', "C:/a", "C:/a/"},
      {kCodePageShiftJis, "C:\\" + kSo, '\x83', "C:\\" + kSo, "C:\\" + kSo + "\\"},
      {kCodePageShiftJis, kOmote, '\x95', kOmote, kOmote + "\\"},
      {kCodePageShiftJis, "a" + kOmote + "\\", '\\', "a" + kOmote, "a" + kOmote + "\\"},
      // A lead byte at the very end stands alone.
      {kCodePageShiftJis, "a\x83", '\x83', "a\x83", "a\x83\\"},
      {kCodePageShiftJis, "\xFF\xFF", '\xFF', "\xFF\xFF", "\xFF\xFF\\"},
      // A slash never trails a lead byte.
      {kCodePageShiftJis, "a\x83/", '/', "a\x83", "a\x83/"},
      // Under UTF-8 the same bytes are two single characters.
      {kCodePageUtf8, "C:\\" + kSo, '\\', "C:\\\x83", "C:\\" + kSo},
      {kCodePageUtf8, "d\xC3\xA9", '\xC3', "d\xC3\xA9", "d\xC3\xA9\\"},
  };
  for (const auto& c : cases) {
    // Set anew for each row, because the table mixes code pages.
    CodePageScope scope(c.code_page);
    SCOPED_TRACE(::testing::PrintToString(c.text) + " cp " + std::to_string(c.code_page));
    EXPECT_EQ(last_char(c.text), c.last);
    EXPECT_EQ(strip_last_sep(c.text), c.stripped);
    EXPECT_EQ(append_sep(c.text, '\\'), c.appended);
  }
}

TEST(PathPrimitives, FindCharIsByteWise) {
  CodePageScope scope(kCodePageShiftJis);
  const std::string s = "a" + kOmote + "\\b";
  // The bytes are a, 0x95, 0x5C, backslash, b. The search from 0 stops at index 2, inside the
  // two-byte character; only a start at 3 finds the real separator.
  EXPECT_EQ(find_char(s, '\\', 0), 2u);
  EXPECT_EQ(find_char(s, '\\', 3), 3u);
  EXPECT_EQ(find_char(s, '/', 0), npos);
  // A start beyond the end is allowed: 99 in a text of five bytes gives npos.
  EXPECT_EQ(find_char(s, 'b', 99), npos);
}

struct SplitCase {
  std::string text;
  char delimiter;
  FileList tokens;
};

TEST(PathPrimitives, SplitAtHonoursQuotesAndTrailingDelimiters) {
  // Leading and doubled delimiters give empty tokens, but a single one at the end adds none. A
  // quote that opens the text shields delimiters up to its partner, or to the end when it has
  // none; in C:'x/y it comes too late and shields nothing.
  const SplitCase cases[] = {
      {"", '\\', {}},
      {"\\\\srv\\sh", '\\', {"", "", "srv", "sh"}},
      {"a\\", '\\', {"a"}},
      {"a\\\\b", '\\', {"a", "", "b"}},
      {"C:'x/y", '/', {"C:'x", "y"}},
      {"'x/y", '/', {"'x/y"}},
      {"'x/y'/z", '/', {"'x/y'", "z"}},
      {"\"a*b\"*c*", '*', {"\"a*b\"", "c"}},
      {"\"a*b", '*', {"\"a*b"}},
      {"*.txt", '*', {"", ".txt"}},
      {"a" + kOmote + "b", '\\', {"a\x95", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(split_at(c.text, c.delimiter), c.tokens);
  }
}

TEST(PathPrimitives, JoinWithPlacesTheSeparatorBetweenPairs) {
  EXPECT_EQ(join_with(FileList{}, '\\'), "");
  EXPECT_EQ(join_with(FileList{""}, '\\'), "");
  // Two empty parts still get a separator between them, while a single empty part looks the same
  // as no parts.
  EXPECT_EQ(join_with(FileList{"", ""}, '\\'), "\\");
  EXPECT_EQ(join_with(FileList{"a", "b", "c"}, '\n'), "a\nb\nc");
  EXPECT_EQ(join_with(FileList{"a", "b"}, std::string(", ")), "a, b");
  // Long lists cross every internal piece boundary and still join plainly.
  for (std::size_t n : {100u, 101u, 128u, 129u, 229u, 1000u}) {
    FileList parts;
    std::string expected;
    for (std::size_t i = 0; i < n; ++i) {
      parts.push_back(std::to_string(i));
      expected += (i == 0 ? "" : "\\") + std::to_string(i);
    }
    EXPECT_EQ(join_with(parts, '\\'), expected) << n;
  }
}

TEST(PathPrimitives, NormalizeSepsCollapsesAllButTheLeadingPair) {
  // Both kinds of slash become the requested one, except after an open quote, as in 'x/y. At the
  // end of a text two separators vanish, but three leave one. The last row loses the trail byte of
  // its final character, because bytes are compared here.
  const std::pair<std::string, std::string> cases[] = {
      {"C:/a//b/", "C:\\a\\b"},
      {"\\\\srv\\sh\\\\x", "\\\\srv\\sh\\x"},
      {"//srv/sh/x", "\\\\srv\\sh\\x"},
      {"/a/b", "\\a\\b"},
      {"a\\\\", "a"},
      {"a\\\\\\", "a\\"},
      {"'x/y", "'x/y"},
      {"\\", ""},
      {"", ""},
      {"C:\\" + kSo, "C:\\\x83"},
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(normalize_seps(in, '\\'), out) << ::testing::PrintToString(in);
  }
  EXPECT_EQ(normalize_seps("C:\\a\\\\b", '/'), "C:/a/b");
}

struct PartCase {
  std::string path;
  std::string dir;
  std::string file;
};

TEST(PathPrimitives, DirAndFilePartsPreferBackslashes) {
  CodePageScope scope(kCodePageShiftJis);
  const std::string none(1, platform::kPathSeparator);
  // A path without a separator has the platform's separator as its directory, not empty text. A
  // backslash wins even over a later slash: a/b\c/d is cut into a/b and c/d.
  const PartCase cases[] = {
      {"b.txt", none, "b.txt"},
      {"", none, ""},
      {"C:\\b.txt", "C:", "b.txt"},
      {"C:\\a\\", "C:\\a", ""},
      {"a/b\\c/d", "a/b", "c/d"},
      {"/usr/lib/x", "/usr/lib", "x"},
      {"C:\\" + kOmote, "C:", kOmote},
      {"C:\\" + kOmote + "\\n", "C:\\" + kOmote, "n"},
      {kOmote + "/n", kOmote, "n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.path));
    EXPECT_EQ(dir_part(c.path), c.dir);
    EXPECT_EQ(file_part(c.path), c.file);
    EXPECT_EQ(file_part(c.path.c_str()), c.file);
  }
  // The cast picks the overload for C strings, which takes null as empty text.
  EXPECT_EQ(file_part(static_cast<const char*>(nullptr)), "");
}

TEST(PathPrimitives, HugeAndHostileInputsStayLinearAndSafe) {
  CodePageScope scope(kCodePageShiftJis);
  const std::string leads(64 * 1024, '\x83');
  EXPECT_EQ(last_char(leads), '\x83');
  // The 65536 lead bytes pair up into 32768 characters, so no separator is found at the end.
  EXPECT_EQ(strip_last_sep(leads), leads);
  const std::string seps(64 * 1024, '\\');
  // Here the leading pair is not kept: a text of nothing but separators shrinks to one.
  EXPECT_EQ(normalize_seps(seps, '\\'), "\\");
  // Each separator closes one empty token and nothing follows the last, so there are as many
  // tokens as separators.
  EXPECT_EQ(split_at(seps, '\\').size(), seps.size());
  EXPECT_EQ(dir_part(seps), std::string(seps.size() - 1, '\\'));
}

}  // namespace
}  // namespace orvik
