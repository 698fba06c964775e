// A list box that takes files dropped on it and lets its rows be dragged out
// as files. `Paths` holds the paths it was last filled with.
#pragma once

#include <string>
#include <vector>

#include "files/file_list.h"
#include "platform/list_box.h"

namespace orvik {

class DropListBox : public platform::ListBox {
 public:
  // The control takes dropped files from the moment the object owns it.
  void OnControlBound() override;
  // The dropped files replace `Paths` and, when there is a control, its rows.
  void OnDropFiles(const std::vector<std::string>& files) override;
  // A dropped file with no ANSI name is not a row; the trace tells of it.
  void OnDropFileLeftOut(const std::string& shown_name) override;
  // A move with the primary button down drags the selected rows out.
  void OnMouseMove() override;

  // False when `Paths` does not cover every row; otherwise true, whether or
  // not a selected row with a path made a drag.
  bool StartDragOut();
  // `Paths` entry `index`; empty outside it.
  std::string PathAt(int index) const;

  FileList Paths;
};

}  // namespace orvik
