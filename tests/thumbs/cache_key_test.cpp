// The string steps of the cache naming, with the Shift-JIS rows that a
// trail byte 0x5C or a lead byte at a cut makes interesting.
#include "thumbs/cache_key.h"

#include <gtest/gtest.h>

#include "files/multibyte.h"
#include "platform/separator.h"
#include "support/code_page_scope.h"
#include "thumbs/item_kind.h"

namespace orvik {
namespace {

using testing::CodePageScope;

const std::string kOmote = "\x95\x5C";  // 表: trail byte is a backslash
const std::string kSo = "\x83\x5C";     // ソ
const std::string kNou = "\x94\x5C";    // 能
const std::string S(1, platform::kPathSeparator);

struct LeafCase {
  int code_page;
  std::string text;
  std::string leaf;
  std::string extension;
};

TEST(CacheKey, LeafNameAndExtension) {
  const LeafCase cases[] = {
      {kCodePageShiftJis, "C:\\docs\\memo.txt", "memo.txt", "txt"},
      {kCodePageShiftJis, "C:\\docs\\README", "README", ""},
      {kCodePageShiftJis, "C:\\a.b\\c", "c", ""},
      {kCodePageShiftJis, "C:\\x\\archive.tar.gz", "archive.tar.gz", "gz"},
      {kCodePageShiftJis, "C:\\x\\.profile", ".profile", "profile"},
      {kCodePageShiftJis, "C:\\x\\", "", ""},
      {kCodePageShiftJis, "C:\\x\\ ", " ", " "},
      {kCodePageShiftJis, "a/b\\c/d.png", "c/d.png", "png"},
      {kCodePageShiftJis, "/home/u/pic.JPG", "pic.JPG", "JPG"},
      {kCodePageShiftJis, "memo.txt", LEAF_MASK, LEAF_MASK},
      {kCodePageShiftJis, "", LEAF_MASK, LEAF_MASK},
      {kCodePageShiftJis, "C:\\x\\a.???", "a.???", "???"},
      // The trail byte of 表 is no separator; under UTF-8 it is one.
      {kCodePageShiftJis, "C:\\d\\" + kOmote + ".txt", kOmote + ".txt", "txt"},
      {kCodePageShiftJis, "C:\\d\\a." + kSo, "a." + kSo, kSo},
      {kCodePageShiftJis, kNou, LEAF_MASK, LEAF_MASK},
      {kCodePageUtf8, "C:\\d\\" + kOmote + ".txt", ".txt", "txt"},
      // A lone lead byte at the end stands alone.
      {kCodePageShiftJis, "C:\\d\\a.\x95", "a.\x95", "\x95"},
      {kCodePageUtf8, "/d/\xC3(.png", "\xC3(.png", "png"},
  };
  for (const auto& c : cases) {
    CodePageScope scope(c.code_page);
    SCOPED_TRACE(::testing::PrintToString(c.text) + " cp " + std::to_string(c.code_page));
    EXPECT_EQ(LeafName(c.text), c.leaf);
    EXPECT_EQ(ExtensionOf(c.text), c.extension);
  }
}

TEST(CacheKey, PictureAndMetafileExtensions) {
  const char* pictures[] = {"bmp", "tga", "ajp", "prw", "jpg", "pcx", "ppm",
                            "pgm", "pbm", "png", "tif", "epx", "epp", "itx"};
  for (const char* ext : pictures) {
    SCOPED_TRACE(ext);
    EXPECT_TRUE(IsImageType(std::string("C:\\p\\a.") + ext));
    EXPECT_TRUE(IsImageType(std::string("/p/a.") + UpperCased(ext)));
    EXPECT_FALSE(IsMetafileType(std::string("C:\\p\\a.") + ext));
  }
  for (const char* other : {"jpeg", "tiff", "gif", "txt", "", "emf", "bmpx", "xbmp"}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(IsImageType(std::string("C:\\p\\a.") + other));
  }
  EXPECT_TRUE(IsMetafileType("C:\\d\\plan.emf"));
  EXPECT_TRUE(IsMetafileType("C:\\d\\old.WMF"));
  EXPECT_FALSE(IsMetafileType("C:\\d\\x.emz"));
  EXPECT_FALSE(IsMetafileType("emf"));
  // The extension of the leaf, not of a folder above it.
  EXPECT_FALSE(IsImageType("C:\\a.png\\b"));
}

TEST(CacheKey, UpperCasingStepsOverDoubleByteCharacters) {
  CodePageScope scope(kCodePageShiftJis);
  EXPECT_EQ(UpperCased("jpg"), "JPG");
  EXPECT_EQ(UpperCased("Tx_9"), "TX_9");
  // 0x61 'a' as the trail byte of a double-byte character stays.
  EXPECT_EQ(UpperCased("\x83" "ab"), "\x83" "aB");
  EXPECT_EQ(UpperCased("a\x83"), "A\x83");
  // Full-width a, z and the bytes around them.
  EXPECT_EQ(UpperCased("\x82\x81\x82\x9A"), "\x82\x60\x82\x79");
  EXPECT_EQ(UpperCased("\x82\x80\x82\x9B\x82\x60\x83\x81"), "\x82\x80\x82\x9B\x82\x60\x83\x81");
  // A lone lead byte at the end stays.
  EXPECT_EQ(UpperCased("\x82"), "\x82");
  CodePageScope utf8(kCodePageUtf8);
  EXPECT_EQ(UpperCased("\x82\x81"), "\x82\x81");
  EXPECT_EQ(UpperCased("\xEF\xBD\x8A" "pg"), "\xEF\xBD\x8A" "PG");
}

struct FitCase {
  int code_page;
  std::string text;
  std::size_t width;
  std::string fitted;
};

TEST(CacheKey, FitToWidthCutsBeforeACrossingCharacterAndPads) {
  const std::string thirty(30, 'g');
  const FitCase cases[] = {
      {kCodePageShiftJis, "abc", 0, ""},
      {kCodePageShiftJis, "", 3, "   "},
      {kCodePageShiftJis, "ab", 3, "ab "},
      {kCodePageShiftJis, "abc", 3, "abc"},
      {kCodePageShiftJis, "abcdef", 3, "abc"},
      {kCodePageShiftJis, thirty + "x", 30, thirty},
      // A double-byte character over byte 30 is dropped whole and padded.
      {kCodePageShiftJis, std::string(29, 'g') + kOmote, 30, std::string(29, 'g') + " "},
      {kCodePageShiftJis, std::string(28, 'g') + kOmote + "x", 30, std::string(28, 'g') + kOmote},
      // A lone lead byte at byte 30 is a character of its own.
      {kCodePageShiftJis, std::string(29, 'g') + "\x95", 30, std::string(29, 'g') + "\x95"},
      {kCodePageUtf8, std::string(29, 'g') + "\xE8\xA1\xA8", 30, std::string(29, 'g') + " "},
      {kCodePageUtf8, std::string(29, 'g') + "\xE8\xA1", 30, std::string(29, 'g') + "\xE8"},
  };
  for (const auto& c : cases) {
    CodePageScope scope(c.code_page);
    SCOPED_TRACE(::testing::PrintToString(c.text) + " width " + std::to_string(c.width));
    EXPECT_EQ(FitToWidth(c.text, c.width, ' '), c.fitted);
  }
}

struct KeyCase {
  int code_page;
  std::string path;
  std::string key;
};

TEST(CacheKey, ShortKeyKeepsTheLastComponentsOfLongPaths) {
  const std::string hundred = "C:\\" + std::string(91, 'x') + "\\a.txt";
  const std::string hundred_one = "C:\\" + std::string(92, 'x') + "\\a.txt";
  const std::string f70(70, 'f');
  const std::string f40(40, 'f');
  const std::string p20(20, 'p');
  const std::string g31(31, 'g');
  const std::string g29_lead = std::string(29, 'g') + kOmote;  // 31 bytes, byte 30 a lead byte
  const KeyCase cases[] = {
      {kCodePageShiftJis, "", ""},
      {kCodePageShiftJis, "C:\\docs\\memo.txt", "C:\\docs\\memo.txt"},
      {kCodePageShiftJis, hundred, hundred},
      {kCodePageShiftJis, hundred_one, std::string(92, 'x') + S + "a.txt"},
      // From 101 bytes on: grandparent, parent and leaf.
      {kCodePageShiftJis, "C:\\" + std::string(10, 'r') + "\\gr\\" + p20 + "\\" + f70,
       "gr" + S + p20 + S + f70},
      {kCodePageShiftJis, "C:\\" + std::string(20, 'r') + "\\" + g31 + "\\" + p20 + "\\" + f40,
       std::string(30, 'g') + S + p20 + S + f40},
      {kCodePageShiftJis, "C:\\" + std::string(20, 'r') + "\\" + g29_lead + "\\" + p20 + "\\" + f40,
       std::string(29, 'g') + " " + S + p20 + S + f40},
      // Three components reach 100 bytes: parent and leaf.
      {kCodePageShiftJis, "C:\\x\\" + std::string(10, 'g') + "\\" + p20 + "\\" + std::string(70, 'f'),
       p20 + S + std::string(70, 'f')},
      // Parent and leaf reach 100 bytes: the leaf alone.
      {kCodePageShiftJis, "C:\\x\\" + std::string(30, 'p') + "\\" + std::string(70, 'f'), std::string(70, 'f')},
      // A grandparent without any separator is LEAF_MASK ("C:" of C:\x\f),
      // here too long to keep.
      {kCodePageShiftJis, "C:\\x\\" + std::string(96, 'f'), "x" + S + std::string(96, 'f')},
      {kCodePageShiftJis, std::string(40, 'a') + "\\" + p20 + "\\" + std::string(50, 'f'),
       std::string(LEAF_MASK) + S + p20 + S + std::string(50, 'f')},
      // Trail bytes 0x5C do not split components.
      {kCodePageShiftJis, "C:\\" + std::string(60, 'r') + "\\" + kOmote + "\\" + kSo + kNou + "\\" + std::string(40, 'f'),
       kOmote + S + kSo + kNou + S + std::string(40, 'f')},
      {kCodePageUtf8, "C:\\" + std::string(60, 'r') + "\\" + kSo + "\\" + std::string(40, 'f'),
       "\x83" + S + S + std::string(40, 'f')},
      {kCodePageUtf8, "/home/" + std::string(60, 'u') + "/pics/" + std::string(40, 'f'),
       std::string(30, 'u') + S + "pics" + S + std::string(40, 'f')},
  };
  for (const auto& c : cases) {
    CodePageScope scope(c.code_page);
    SCOPED_TRACE(::testing::PrintToString(c.path) + " (" + std::to_string(c.path.size()) + " bytes)");
    EXPECT_EQ(ShortKey(c.path), c.key);
  }
}

struct SafeCase {
  int code_page;
  std::string text;
  std::string safe;
};

TEST(CacheKey, SafeFileNameReplacesSingleBytesOnly) {
  const SafeCase cases[] = {
      {kCodePageShiftJis, "C:\\docs\\memo.txt", "C__docs_memo.txt"},
      {kCodePageShiftJis, "\\\\srv\\vol\\x.png", "__srv_vol_x.png"},
      {kCodePageShiftJis, "/home/u/a b.png", "_home_u_a_b.png"},
      {kCodePageShiftJis, "\t\n\r\",;|", "......."},
      {kCodePageShiftJis, " /:?\\", "_____"},
      {kCodePageShiftJis, "*<>", "x()"},
      {kCodePageShiftJis, "a'b#c%d&e!f=g~h", "a'b#c%d&e!f=g~h"},
      {kCodePageShiftJis, "", ""},
      {kCodePageShiftJis, kOmote + "\\" + kSo + "|" + kNou, kOmote + "_" + kSo + "." + kNou},
      // A lone lead byte before a replaced byte does not shield it.
      {kCodePageShiftJis, "\x95:", "\x95_"},
      {kCodePageShiftJis, "a\x95", "a\x95"},
      {kCodePageUtf8, kOmote, "\x95_"},
      {kCodePageUtf8, "\xE8\xA1\xA8:\xFF/", "\xE8\xA1\xA8_\xFF_"},
  };
  for (const auto& c : cases) {
    CodePageScope scope(c.code_page);
    SCOPED_TRACE(::testing::PrintToString(c.text) + " cp " + std::to_string(c.code_page));
    EXPECT_EQ(SafeFileName(c.text), c.safe);
  }
}

}  // namespace
}  // namespace orvik
