// Looks at a running orvik.exe from outside, for the end-to-end drag script:
// the program is named by its file, its dialog found among the windows.
//   wine_dnd_probe place <exe>                moves the dialog into the bottom right
//   wine_dnd_probe target <exe>               prints "x y" of the drop list's middle
//   wine_dnd_probe row <exe> <row>            prints "x y" of the middle of a row
//   wine_dnd_probe rows <exe> <count>         waits for <count> rows, prints each
//                                             row's path (ANSI) as the edit
//                                             field shows it once it is chosen
// Exits 1 when the dialog or the rows do not come within 30 seconds.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/wine_dnd_orvik.h"
#include "res/resource_ids.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string command = argv[1];
  HWND dialog = orvik::testing::find_orvik_dialog(argv[2], 30000);
  if (dialog == nullptr) return 1;
  if (command == "place") {
    RECT area{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT size{};
    ::GetWindowRect(dialog, &size);
    ::SetWindowPos(dialog, HWND_TOP, area.right - (size.right - size.left), area.bottom - (size.bottom - size.top), 0,
                   0, SWP_NOSIZE);
    return 0;
  }
  if (command == "target") {
    const POINT middle = orvik::testing::drop_list_middle_of(dialog);
    std::printf("%ld %ld\n", middle.x, middle.y);
    return 0;
  }
  if (command == "row" && argc == 4) {
    const POINT middle = orvik::testing::drop_row_middle_of(dialog, std::atoi(argv[3]));
    std::printf("%ld %ld\n", middle.x, middle.y);
    return 0;
  }
  if (command == "rows" && argc == 4) {
    const int count = std::atoi(argv[3]);
    for (int waited = 0; waited < 30000; waited += 100) {
      if (::SendMessageA(::GetDlgItem(dialog, IDC_DROP_LIST), LB_GETCOUNT, 0, 0) == count) {
        for (const std::string& row : orvik::testing::drop_rows_of(dialog)) std::printf("%s\n", row.c_str());
        return 0;
      }
      ::Sleep(100);
    }
    return 1;
  }
  return 2;
}
