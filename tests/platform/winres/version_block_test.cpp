// The traps of version blocks written by others, one row each: what the
// reader finds in a hand-built block, or that it finds nothing, without
// reading outside the block or looping.
#include "platform/winres/version_block.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/version_images.h"

namespace orvik::platform::winres {
namespace {

using namespace orvik::testing;

// Version blocks are described as trees of VersionNode, changed by an edit, encoded to bytes and
// read back by path. An edit can store a length that disagrees with the content, which is how most
// of the traps are set. The large table asks each block for two things, a string and the
// translation, so that damage in one branch can be seen not to reach the other. The remaining
// tests cover paths, value lengths and trimming.
constexpr const char* kName = "\\StringFileInfo\\040904b0\\OriginalFilename";

// An empty optional means that there is no such entry; an entry with an empty text gives an empty
// string instead.
std::optional<std::string> text_at(const Bytes& block, const char* sub_block) {
  const auto entry = find_version_entry(block, sub_block);
  if (!entry) return std::nullopt;
  return version_entry_text(*entry);
}

// Both words are little-endian, the language first: the bytes 09 04 B0 04 give 0x0409 and 0x04B0,
// joined to 0x040904B0. A value under four bytes counts as no translation.
std::optional<std::uint32_t> first_translation(const Bytes& block) {
  const auto entry = find_version_entry(block, "\\VarFileInfo\\Translation");
  if (!entry || entry->value.size() < 4) return std::nullopt;
  const auto& v = entry->value;
  return static_cast<std::uint32_t>(v[0] | v[1] << 8) << 16 | static_cast<std::uint32_t>(v[2] | v[3] << 8);
}

// OriginalFilename has to stay at index 1. The rows damage child 0 to see whether an entry after
// the damage is still found, and child 1 to damage the name itself.
std::vector<VersionNode> usual_strings() {
  return {text_entry(u"CompanyName", u"Orvik"), text_entry(u"OriginalFilename", u"viewer.exe"),
          text_entry(u"ProductName", u"Viewer")};
}

// The usual block, changed by `edit` before it is encoded.
Bytes block_with(const std::function<void(VersionNode&)>& edit) {
  VersionNode root = version_root({string_file_info({string_table(u"040904b0", usual_strings())}),
                                   var_file_info({translation_entry({{0x0409, 0x04B0}})})});
  edit(root);
  return encode(root);
}

// These two go by position, not by key: StringFileInfo is child 0 of the root and VarFileInfo
// child 1, as block_with builds them. After an edit has swapped the two they no longer fit.
VersionNode& table_of(VersionNode& root) { return root.children[0].children[0]; }
VersionNode& translation_of(VersionNode& root) { return root.children[1].children[0]; }

TEST(VersionBlock, TrapsOfBlocksWrittenByOthers) {
  struct Case {
    const char* what;
    std::function<void(VersionNode&)> edit;
    std::optional<std::string> original_filename;
    std::optional<std::uint32_t> translation;
  } const cases[] = {
      {"well formed", [](VersionNode&) {}, "viewer.exe", 0x040904B0},
      {"VarFileInfo before StringFileInfo", [](VersionNode& root) { std::swap(root.children[0], root.children[1]); },
       "viewer.exe", 0x040904B0},
      {"keys in another letter case",
       [](VersionNode& root) {
         // The path asked for keeps its usual spelling, so this row holds only if keys are
         // compared without regard to case, at the upper level and at the last one.
         root.children[0].key = u"STRINGFILEINFO";
         table_of(root).children[1].key = u"originalfilename";
       },
       "viewer.exe", 0x040904B0},
      {"a child of length 0 ends its list instead of looping",
       [](VersionNode& root) { table_of(root).children[0].stored_length = 0; }, std::nullopt, 0x040904B0},
      {"a child shorter than its own header ends its list",
       [](VersionNode& root) { table_of(root).children[0].stored_length = 5; }, std::nullopt, 0x040904B0},
      {"a child longer than its parent is cut at the parent's end",
       [](VersionNode& root) { table_of(root).children[1].stored_length = 0xFFF0; }, "viewer.exe", 0x040904B0},
      {"a lying length hides the siblings after it",
       [](VersionNode& root) { table_of(root).children[0].stored_length = 0xFFF0; }, std::nullopt, 0x040904B0},
      {"a text length counted in bytes instead of characters",
       [](VersionNode& root) { table_of(root).children[1].stored_value_length = 22; }, "viewer.exe", 0x040904B0},
      {"a text length far beyond the entry",
       [](VersionNode& root) { table_of(root).children[1].stored_value_length = 0x7FFF; }, "viewer.exe", 0x040904B0},
      {"a string value stored as binary data (type 0, length in bytes) is not converted: the ANSI text ends at "
       "the first zero byte",
       [](VersionNode& root) { table_of(root).children[1].type = 0; }, "v", 0x040904B0},
      {"a string of type 2 is text: its length counts characters",
       [](VersionNode& root) {
         // Eleven is the ten characters of viewer.exe and the terminator. Taken as bytes it would
         // cut the value in the middle of the sixth character.
         table_of(root).children[1].type = 2;
         table_of(root).children[1].stored_value_length = 11;
       },
       "viewer.exe", 0x040904B0},
      {"a string table of type 2 with a value: its strings follow the value's characters",
       [](VersionNode& root) {
         // Four characters take 8 bytes. Were the length read as bytes, the search for the strings
         // would start 4 bytes early, inside the value.
         table_of(root).type = 2;
         table_of(root).value = Bytes(8, 'A');
         table_of(root).stored_value_length = 4;
       },
       "viewer.exe", 0x040904B0},
      {"a string table of type 0 with a value: its strings follow the value's bytes",
       [](VersionNode& root) {
         // Here the same stored length of 4 means 4 bytes, because type 0 is binary; doubling it
         // would skip into the first string.
         table_of(root).type = 0;
         table_of(root).value = Bytes(4, 'A');
         table_of(root).stored_value_length = 4;
       },
       "viewer.exe", 0x040904B0},
      {"a string table claiming a value that is not there hides its strings",
       [](VersionNode& root) { table_of(root).stored_value_length = 4; }, std::nullopt, 0x040904B0},
      {"a value marked as text counts characters: the children still follow it",
       [](VersionNode& root) {
         // The root's value is 52 bytes, or 26 characters of two bytes. With the type set to text,
         // the halved length still covers all of it.
         root.type = 1;
         root.stored_value_length = 26;
       },
       "viewer.exe", 0x040904B0},
      {"the same length read as bytes would cut the value short and lose the children",
       [](VersionNode& root) { root.stored_value_length = 26; }, std::nullopt, std::nullopt},
      {"the root's value claimed larger than the root leaves no children",
       [](VersionNode& root) { root.stored_value_length = 0xFFFF; }, std::nullopt, std::nullopt},
      {"a translation length beyond its entry is cut at the entry",
       [](VersionNode& root) { translation_of(root).stored_value_length = 0x1000; }, "viewer.exe", 0x040904B0},
      {"an odd-sized value before the translation: the next entry is aligned",
       [](VersionNode& root) {
         // The entry takes a 6-byte header and 8 bytes of key with terminator, is padded to 16,
         // and ends at 19 after its value. The next entry starts at 20, so a reader that does not
         // round up to 4 misses the translation.
         VersionNode odd{u"Odd", 0, {1, 2, 3}, {}, {}, {}, true};
         root.children[1].children.insert(root.children[1].children.begin(), odd);
       },
       "viewer.exe", 0x040904B0},
      {"a key without terminator makes its entry unreadable",
       [](VersionNode& root) { table_of(root).children[0] = VersionNode{u"CompanyName", 1, {}, {}, {}, {}, false}; },
       std::nullopt, 0x040904B0},
      {"a text without terminator runs to its entry's end and no further",
       [](VersionNode& root) {
         VersionNode& name = table_of(root).children[1];
         name.value.resize(name.value.size() - 2);  // drop the terminator
         // Header, key and value now take 6 + 34 + 20 = 60 bytes, a multiple of 4, so the next
         // entry follows without padding. No zero stops the text, and only the entry's own length
         // keeps the reader out of ProductName.
         name.stored_value_length = 10;
       },
       "viewer.exe", 0x040904B0},
      {"a missing string table", [](VersionNode& root) { table_of(root).key = u"041104b0"; }, std::nullopt, 0x040904B0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes block = block_with(c.edit);
    EXPECT_EQ(text_at(block, kName), c.original_filename);
    // Damage among the strings leaves the translation readable. Both answers are lost only in the
    // rows where the root's value length hides its children.
    EXPECT_EQ(first_translation(block), c.translation);
  }
}

TEST(VersionBlock, PathsValuesAndLengths) {
  const Bytes block = block_with([](VersionNode& root) {
    table_of(root).children.push_back(text_entry(u"Comments", u""));
    table_of(root).children.push_back(text_entry(u"LegalCopyright", u"\u00a9 \u30aa\u30eb\u30f4\u30a3\u30af"));
    VersionNode empty = text_entry(u"PrivateBuild", u"");
    // text_entry stores a terminator even for an empty text, which makes the value length of
    // Comments 1. Clearing the value gives the other form of empty, with length 0.
    empty.value.clear();
    table_of(root).children.push_back(empty);
  });
  // Empty components are ignored, as the service ignores them.
  EXPECT_EQ(text_at(block, "\\\\StringFileInfo\\\\040904b0\\CompanyName"), "Orvik");
  EXPECT_EQ(text_at(block, "\\StringFileInfo\\040904b0\\LegalCopyright"), "\u00a9 \u30aa\u30eb\u30f4\u30a3\u30af");
  EXPECT_EQ(find_version_entry(block, "\\StringFileInfo\\040904b0\\Comments")->value_length, 1);
  EXPECT_EQ(find_version_entry(block, "\\StringFileInfo\\040904b0\\PrivateBuild")->value_length, 0);
  EXPECT_FALSE(find_version_entry(block, "\\StringFileInfo\\040904b0\\SpecialBuild"));
  // CompanyName exists but has no children, so a path that goes on below it finds nothing rather
  // than stopping at the last match.
  EXPECT_FALSE(find_version_entry(block, "\\StringFileInfo\\040904b0\\CompanyName\\Deeper"));

  const auto root = find_version_entry(block, "\\");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->value_length, 52);
  ASSERT_EQ(root->value.size(), 52u);
  EXPECT_EQ(root->value[0], 0xBD);  // the fixed information's signature

  const auto translation = find_version_entry(block, "\\VarFileInfo\\Translation");
  EXPECT_EQ(translation->type, 0);
  // One translation is two 16-bit words, and as the type is binary the length counts bytes.
  EXPECT_EQ(translation->value_length, 4);
}

TEST(VersionBlock, TrimmedToTheLengthOfItsRoot) {
  Bytes block = block_with([](VersionNode&) {});
  const std::size_t length = block.size();
  // The extra bytes lie past the length in the root's first word, so trimming has to drop all 40
  // of them.
  block.resize(length + 40, 0xEE);
  const auto trimmed = trim_version_block(block);
  ASSERT_TRUE(trimmed);
  EXPECT_EQ(trimmed->size(), length);

  put16(block, 0, 0xFFFF);  // claims more than there is: kept whole
  EXPECT_EQ(trim_version_block(block)->size(), block.size());
  // An entry's header takes 6 bytes, so a root length of 5 cannot hold even that and the block is
  // refused.
  put16(block, 0, 5);
  EXPECT_FALSE(trim_version_block(block));
  // These are two bytes, not six zeros: a root length of 6 with the rest of the header absent.
  EXPECT_FALSE(trim_version_block(Bytes{6, 0}));
  EXPECT_FALSE(find_version_entry(Bytes{}, "\\"));
}

}  // namespace
}  // namespace orvik::platform::winres
