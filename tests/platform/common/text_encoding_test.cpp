/*
 * Checks the conversion of UTF-8 program text to the system's code page; the expected bytes are
 * chosen by the code page found at run time.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"

namespace orvik::platform {
namespace {

TEST(ProgramText, ArrivesInTheSystemsCodePage) {
  const std::string utf8 = "フォルダが作成できません";
  const std::string shift_jis =
      "\x83\x74\x83\x48\x83\x8B\x83\x5F\x82\xAA\x8D\xEC\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1";
  switch (system_ansi_code_page()) {
    case 932:
      EXPECT_EQ(program_text(utf8), shift_jis);
      break;
    case 65001:
      EXPECT_EQ(program_text(utf8), utf8);
      break;
    default:
      // GTEST_SKIP returns from the test, so the checks below run for the two code pages above.
      GTEST_SKIP() << "no expectation for code page " << system_ansi_code_page();
  }
  EXPECT_EQ(program_text("ASCII stays\t\r\n"), "ASCII stays\t\r\n");
  EXPECT_EQ(program_text(""), "");
}

}  // namespace
}  // namespace orvik::platform
