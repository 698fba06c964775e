// Both directions of the one UTF-16 converter, on the texts where converters
// go wrong: every sequence length, characters beyond the basic plane, and
// bytes or units that start nothing complete.
#include "platform/winres/utf16_text.h"

#include <gtest/gtest.h>

namespace orvik::platform::winres {
namespace {

// Tables of text pairs check the conversion from UTF-8 to UTF-16 and back, one direction per test.
// Malformed input is not refused: U+FFFD takes the place of what cannot be read, and the text
// around it survives. From UTF-8 that is one replacement per unusable byte, so the cut sequence E3
// 82 gives two.
TEST(Utf16Text, FromUtf8) {
  const struct {
    const char* what;
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"ASCII", "Orvik.exe", u"Orvik.exe"},
      {"two-byte sequence", "\xC2\xA9", u"\u00A9"},
      {"three-byte sequences", "\xE3\x82\xAA\xE3\x83\xAB", u"\u30AA\u30EB"},
      {"four bytes become a surrogate pair", "a\xF0\x9F\x98\x80z", u"a\xD83D\xDE00z"},
      {"the last character of the basic plane", "\xEF\xBF\xBF", u"\xFFFF"},
      {"the first beyond it", "\xF0\x90\x80\x80", u"\xD800\xDC00"},
      {"a stray trail byte", "a\x80z", u"a\xFFFDz"},
      {"a byte that leads nothing", "\xF8z", u"\xFFFDz"},
      {"a sequence cut by the end", "a\xE3\x82", u"a\xFFFD\xFFFD"},
      {"a sequence broken by ASCII: reading goes on at the next byte", "\xE3z\x82", u"\xFFFDz\xFFFD"},
      {"empty", "", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf16_from_utf8(c.utf8), c.utf16);
  }
}

// A surrogate without its partner becomes U+FFFD, the bytes EF BF BD. In D83D D83D DE00 the first
// unit is alone, and the second still pairs with DE00 to give one four-byte character.
TEST(Utf16Text, ToUtf8) {
  const struct {
    const char* what;
    std::u16string utf16;
    std::string utf8;
  } cases[] = {
      {"ASCII", u"Orvik.exe", "Orvik.exe"},
      {"two and three bytes", u"\u00A9 \u30AA", "\xC2\xA9 \xE3\x82\xAA"},
      {"a surrogate pair is one character of four bytes", u"a\xD83D\xDE00z", "a\xF0\x9F\x98\x80z"},
      {"a high surrogate alone", u"a\xD83Dz", "a\xEF\xBF\xBDz"},
      {"a low surrogate alone", u"\xDE00", "\xEF\xBF\xBD"},
      {"a high surrogate at the end", u"a\xDBFF", "a\xEF\xBF\xBD"},
      {"two high surrogates, then a low one", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf8_from_utf16(c.utf16), c.utf8);
  }
}

}  // namespace
}  // namespace orvik::platform::winres
