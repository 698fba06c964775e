// The dropped-files block byte for byte as the shell lays it out, and the
// reader on blocks of both widths, whole and damaged.
#include "platform/winres/drop_files_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvik::platform::winres {
namespace {

using namespace std::string_literals;
using Bytes = std::vector<std::uint8_t>;

// Copies by the string's size, so NULs inside count. Callers need the s suffix on their literals;
// without it the text would end at the first NUL.
Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A header with the names at `names_at` and the wide flag as given (any
// value but 0 means wide).
Bytes header(std::uint32_t names_at, std::uint32_t wide) {
  // Twenty zero bytes, of which only the first four and the last four are set below; the fields
  // between stay 0.
  Bytes block(20, 0);
  // Writes both numbers low byte first: 20 becomes 14 00 00 00, and a flag of 0x100 becomes 00 01
  // 00 00.
  for (int i = 0; i < 4; ++i) {
    block[i] = static_cast<std::uint8_t>(names_at >> (8 * i));
    block[16 + i] = static_cast<std::uint8_t>(wide >> (8 * i));
  }
  return block;
}

// Writes each UTF-16 unit low byte first, so U+8868 gives 68 88. No NUL is added; callers spell
// out those that end the names and the list, which lets them leave some out.
Bytes wide_list(const std::u16string& units_with_nuls) {
  Bytes list;
  for (char16_t unit : units_with_nuls) {
    list.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    list.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return list;
}

// Takes the head by value and grows that copy, so the caller's block stays as it was.
Bytes joined(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// 20 bytes of header, 8 of path and 3 NULs make 31: one NUL ends the name, one ends the list and
// one is spare.
TEST(DropFilesBlock, OnePathOfEightBytesGivesThirtyOne) {
  const Bytes expected = joined(header(20, 0), bytes_of("C:\\a.txt\0\0\0"s));
  const Bytes block = build_drop_files_block({"C:\\a.txt"});
  ASSERT_EQ(block.size(), 31u);
  EXPECT_EQ(block, expected);
}

TEST(DropFilesBlock, BuildsTheNameListInOrder) {
  // The byte 0x5C in the Shift-JIS case is the second half of a character and equals a backslash,
  // so the builder must pass it through untouched.
  const struct {
    const char* what;
    std::vector<std::string> paths;
    std::string list;  // the bytes from offset 20 on, spare NUL included
  } cases[] = {
      {"two paths", {"C:\\a.txt", "D:\\b"}, "C:\\a.txt\0D:\\b\0\0\0"s},
      {"a folder keeps its closing separator", {"C:\\dir\\"}, "C:\\dir\\\0\0\0"s},
      {"Shift-JIS with a trail byte 0x5C, and a blank",
       {"C:\\\x95\x5C a.txt"},
       "C:\\\x95\x5C a.txt\0\0\0"s},
      {"duplicates stay", {"C:\\x", "C:\\x"}, "C:\\x\0C:\\x\0\0\0"s},
      {"an LF inside a path ends the name there", {"C:\\a\nb"}, "C:\\a\0b\0\0\0"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes block = build_drop_files_block(c.paths);
    EXPECT_EQ(block, joined(header(20, 0), bytes_of(c.list)));
  }
}

// The result is an empty vector, not a header with an empty list.
TEST(DropFilesBlock, NoPathsGiveNoBlock) { EXPECT_TRUE(build_drop_files_block({}).empty()); }

// None of these names holds an LF, as the builder would end the name there and the list would not
// come back the same.
TEST(DropFilesBlock, ReadsBackWhatItBuilt) {
  const std::vector<std::vector<std::string>> lists = {
      {"C:\\a.txt"}, {"C:\\a.txt", "D:\\dir\\", "C:\\\x95\x5C.txt"}, {"x", "x", "x"}};
  for (const auto& paths : lists) {
    SCOPED_TRACE(paths.front());
    // The built block is a temporary and is gone after this statement, so the names must be copies
    // of their own.
    const auto names = read_drop_files_block(build_drop_files_block(paths));
    ASSERT_TRUE(names.has_value());
    EXPECT_FALSE(names->wide);
    EXPECT_EQ(names->ansi, paths);
    EXPECT_TRUE(names->utf16.empty());
  }
}

TEST(DropFilesBlock, ReadsWideNames) {
  // At offset 21 each unit starts on an odd byte, so the reader cannot count on alignment. The
  // flag 0x100 has a low byte of 0 and would be missed by a look at the first byte alone. A single
  // NUL unit is a valid, empty list, not damage.
  const struct {
    const char* what;
    Bytes block;
    std::vector<std::u16string> names;
  } cases[] = {
      {"two names", joined(header(20, 1), wide_list(u"C:\\a\0Z:\\\u8868 b\0\0"s)),
       {u"C:\\a", u"Z:\\\u8868 b"}},
      {"Korean and a surrogate pair",
       joined(header(20, 1), wide_list(u"\uD55C\0\xD83D\xDE00\0\0"s)),
       {u"\uD55C", u"\xD83D\xDE00"}},
      {"names at an odd offset after a gap",
       joined(header(21, 1), joined(Bytes{0xEE}, wide_list(u"a\0\0"s))),
       {u"a"}},
      {"a wide flag other than 1", joined(header(20, 0x100), wide_list(u"b\0\0"s)), {u"b"}},
      {"no names", joined(header(20, 1), wide_list(u"\0"s)), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto names = read_drop_files_block(c.block);
    ASSERT_TRUE(names.has_value());
    EXPECT_TRUE(names->wide);
    EXPECT_EQ(names->utf16, c.names);
    EXPECT_TRUE(names->ansi.empty());
  }
}

TEST(DropFilesBlock, RefusesDamagedBlocks) {
  const Bytes whole = build_drop_files_block({"C:\\a.txt"});
  // The first 19 bytes of the whole block are one short of a header. An offset of 0xFFFFFFFF would
  // wrap to a small number if a length were added in 32 bits. A header with nothing after it is
  // refused, since even an empty list needs its closing NUL. The cut wide list ends with one byte
  // of its last NUL unit.
  const struct {
    const char* what;
    Bytes block;
  } cases[] = {
      {"empty", {}},
      {"header cut off", Bytes(whole.begin(), whole.begin() + 19)},
      {"names start past the end", joined(header(40, 0), bytes_of("a\0\0"s))},
      {"names start at the very end", header(20, 0)},
      {"names start beyond 4 GB of offset", joined(header(0xFFFFFFFF, 0), Bytes{0, 0})},
      {"last name without its NUL", joined(header(20, 0), bytes_of("C:\\a"))},
      {"list without its closing empty name", joined(header(20, 0), bytes_of("C:\\a\0"s))},
      {"wide list cut inside a unit", joined(header(20, 1), Bytes{'a', 0, 0, 0, 0})},
      {"wide list without its closing empty name",
       joined(header(20, 1), wide_list(u"a\0"s))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(read_drop_files_block(c.block).has_value());
  }
}

TEST(DropFilesBlock, BytesAfterTheListAreNotRead) {
  // A global block may be larger than what was written into it.
  Bytes block = build_drop_files_block({"C:\\a"});
  // These bytes would read as a further name, xy, if the reader went on past the empty name that
  // closes the list.
  block.insert(block.end(), {'x', 'y', 0});
  const auto names = read_drop_files_block(block);
  ASSERT_TRUE(names.has_value());
  EXPECT_EQ(names->ansi, std::vector<std::string>{"C:\\a"});
}

}  // namespace
}  // namespace orvik::platform::winres
