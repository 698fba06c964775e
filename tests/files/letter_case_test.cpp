/*
 * Checks that lowering and comparing names change only single-byte A to Z, also under a code page
 * where the second byte of a character can look like a letter.
 */
#include "files/letter_case.h"

#include <gtest/gtest.h>

#include "support/code_page_scope.h"

namespace orvik {
namespace {

TEST(LetterCase, LowersAToZOnly) {
  // @ and [ stand right beside A and Z, so a range one character too wide would change them.
  EXPECT_EQ(to_lower("C:\\Users\\WindowsFan\\Temp @[`{"), "c:\\users\\windowsfan\\temp @[`{");
  EXPECT_EQ(to_lower(""), "");
}

TEST(LetterCase, TrailBytesOfShiftJisAreNotLetters) {
  testing::CodePageScope sjis(kCodePageShiftJis);
  // 0x83 0x41 is one character (katakana A); its trail byte is not an 'A'.
  EXPECT_EQ(to_lower("\x83\x41.EXE"), "\x83\x41.exe");
  // Ignoring case here would take two different characters for the same one.
  EXPECT_FALSE(same_name("\x83\x41.exe", "\x83\x61.exe"));
}

TEST(LetterCase, SameName) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"viewer.exe", "viewer.exe", true},          {"VIEWER.EXE", "viewer.exe", true}, {"Orvik.EXE", "orvik.exe", true},
      {"copy of viewer.exe", "viewer.exe", false}, {"viewer", "viewer.exe", false},    {"", "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(same_name(c.a, c.b), c.same) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace orvik
