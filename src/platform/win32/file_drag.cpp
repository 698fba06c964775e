#include "platform/file_drag.h"

#include <ole2.h>
#include <windows.h>

#include "platform/win32/drop_files_global.h"
#include "platform/win32/files_data_object.h"
#include "platform/win32/files_drop_source.h"
#include "platform/win32/ole_thread.h"

namespace orvik::platform {

// The asynchronous state is that of the physical buttons, so with swapped
// buttons the primary one is the right.
bool primary_button_down() {
  const int button = ::GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
  return (::GetAsyncKeyState(button) & 0x8000) != 0;
}

bool drag_files_out(ListBox&, const std::vector<std::string>& paths) {
  win32::OwnedGlobal block = win32::MakeDropFilesBlock(paths);
  if (!block || !win32::ole_ready_on_this_thread()) return false;
  const auto data = win32::make_com_object<IDataObject, win32::FilesDataObject>(std::move(block));
  const auto source = win32::make_com_object<IDropSource, win32::FilesDropSource>(&primary_button_down);
  DWORD effect = DROPEFFECT_NONE;
  return SUCCEEDED(::DoDragDrop(data.get(), source.get(), DROPEFFECT_COPY, &effect));
}

}  // namespace orvik::platform
