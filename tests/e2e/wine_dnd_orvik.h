// A copy of orvik.exe running from a folder of its own, watched and driven
// from outside as a user or another program would: through its windows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace orvik::testing {

class RunningOrvik {
 public:
  // Copies orvik.exe into `folder` and starts it there.
  RunningOrvik(const std::string& program, const std::string& folder);
  // Closes the dialog, and ends the process if it does not go in time.
  ~RunningOrvik();
  RunningOrvik(const RunningOrvik&) = delete;
  RunningOrvik& operator=(const RunningOrvik&) = delete;

  // The main dialog once it is shown and filled; null when it did not come
  // within the time given.
  HWND dialog() const { return dialog_; }
  HWND control(int id) const { return ::GetDlgItem(dialog_, id); }
  // The drop list's rows, each as the edit field shows it after the row has
  // been chosen.
  std::vector<std::string> drop_rows() const;
  // Waits until the drop list holds `count` rows; false on time-out.
  bool wait_for_drop_rows(int count) const;

 private:
  PROCESS_INFORMATION process_{};
  HWND dialog_ = nullptr;
};

// The centre of the drop list's first row, on the screen.
POINT first_drop_row(const RunningOrvik& orvik);
POINT drop_list_middle(const RunningOrvik& orvik);

// The pointer's gesture: press at `from`, move in steps to `to`, let go.
void drag_with_mouse(POINT from, POINT to);

}  // namespace orvik::testing
