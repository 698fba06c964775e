// A list box that takes files dropped on it and lets its rows be dragged out
// as files. `Paths` holds the paths it was last filled with.
#pragma once

#include "files/file_list.h"
#include "platform/list_box.h"

namespace orvik {

class DropListBox : public platform::ListBox {
 public:
  FileList Paths;
};

}  // namespace orvik
