#include <windows.h>

#include <gtest/gtest.h>

#include "files/file_status.h"
#include "files/multibyte.h"
#include "platform/code_page.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

// The Windows suite runs with LANG=ja_JP.UTF-8, under which Wine's ANSI code
// page is Shift-JIS, as on the target systems.
TEST(Win32CodePage, SuiteRunsUnderShiftJis) {
  EXPECT_EQ(platform::system_ansi_code_page(), kCodePageShiftJis);
  EXPECT_EQ(active_code_page(), kCodePageShiftJis);
}

TEST(Win32Attributes, HiddenAndSystemBitsAreRealAttributes) {
  testing::TempFolder tmp;
  const std::string file = tmp.write_file("h.txt");
  ASSERT_TRUE(FileAttributes(file).set_bits(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
  FileAttributes hidden(file);
  EXPECT_EQ(hidden.has_bits(FILE_ATTRIBUTE_HIDDEN), static_cast<std::uint32_t>(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_TRUE(hidden.make_plain());
  EXPECT_EQ(FileAttributes(file).has_bits(7), 0u);
}

}  // namespace
}  // namespace orvik
