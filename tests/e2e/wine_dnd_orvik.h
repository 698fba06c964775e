// Running copies of orvik.exe, watched and driven from outside as a user or
// another program would: through their windows and the mouse.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace orvik::testing {

// The shown main dialog of the process whose program file is `program`;
// null when none came within `wait_ms`.
HWND find_orvik_dialog(const std::string& program, DWORD wait_ms);
// The drop list's rows, each as the edit field shows it after the row has
// been chosen (the list's notification sent as a click sends it).
std::vector<std::string> drop_rows_of(HWND dialog);
// Points on the screen: the middle of the drop list, the middle of a row.
POINT drop_list_middle_of(HWND dialog);
POINT drop_row_middle_of(HWND dialog, int row);

class RunningOrvik {
 public:
  // Copies orvik.exe into `folder` and starts it there.
  RunningOrvik(const std::string& program, const std::string& folder);
  // Closes the dialog, and ends the process if it does not go in time.
  ~RunningOrvik();
  RunningOrvik(const RunningOrvik&) = delete;
  RunningOrvik& operator=(const RunningOrvik&) = delete;

  // Null when the dialog did not come.
  HWND dialog() const { return dialog_; }
  std::vector<std::string> drop_rows() const { return drop_rows_of(dialog_); }
  // Waits until the drop list holds `count` rows; false on time-out.
  bool wait_for_drop_rows(int count) const;

 private:
  PROCESS_INFORMATION process_{};
  HWND dialog_ = nullptr;
};

// The pointer's gesture: press at `from`, move in steps to `to`, let go.
void drag_with_mouse(POINT from, POINT to);

}  // namespace orvik::testing
