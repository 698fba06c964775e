// Drag and drop between running copies of orvik.exe, driven with the mouse
// and read from outside: the rows of the drop list through its messages,
// each row's path from the edit field after the row has been chosen.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/wine_dnd_orvik.h"
#include "support/environment_scope.h"
#include "support/file_checks.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace orvik::testing {
namespace {

// Side by side on the screen, so that a drag goes from one to the other.
void place_apart(HWND left, HWND right) {
  RECT area{};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  RECT size{};
  ::GetWindowRect(right, &size);
  ::SetWindowPos(left, HWND_TOP, area.left, area.top, 0, 0, SWP_NOSIZE);
  ::SetWindowPos(right, HWND_TOP, area.right - (size.right - size.left), area.bottom - (size.bottom - size.top), 0, 0,
                 SWP_NOSIZE);
  ::Sleep(300);
}

TEST(WineDragAndDrop, RowDraggedFromOneOrvikBecomesTheRowsOfAnother) {
  TempFolder cache;
  const EnvironmentScope private_temp(temp_folder_pointing_at(cache.path()));
  TempFolder from;
  TempFolder onto;
  const std::string dragged = from.write_file("\x95\x5C a b.txt", "dragged bytes");  // 表 a b.txt
  for (const char* name : {"x.txt", "y.txt", "z.txt"}) onto.write_file(name);

  RunningOrvik source(ORVIK_PROGRAM, from.path());
  RunningOrvik target(ORVIK_PROGRAM, onto.path());
  ASSERT_NE(source.dialog(), nullptr);
  ASSERT_NE(target.dialog(), nullptr);
  place_apart(source.dialog(), target.dialog());
  const std::vector<std::string> source_rows = source.drop_rows();
  const auto found = std::find(source_rows.begin(), source_rows.end(), dragged);
  ASSERT_NE(found, source_rows.end()) << ::testing::PrintToString(source_rows);
  const int dragged_row = static_cast<int>(found - source_rows.begin());
  ASSERT_GT(target.drop_rows().size(), 1u);

  drag_with_mouse(drop_row_middle_of(source.dialog(), dragged_row), drop_list_middle_of(target.dialog()));

  ASSERT_TRUE(target.wait_for_drop_rows(1)) << "the drop did not arrive";
  EXPECT_EQ(target.drop_rows(), std::vector<std::string>{dragged});
  EXPECT_EQ(source.drop_rows(), source_rows);
  // Copied, never moved: the file stays where it was.
  EXPECT_EQ(file_bytes(dragged), "dragged bytes");
}

}  // namespace
}  // namespace orvik::testing
