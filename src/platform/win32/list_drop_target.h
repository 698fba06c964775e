// The OLE drop target of a list control that accepts dropped files. Other
// programs' OLE drags reach a window only through such a target (Wine
// delivers none of them as WM_DROPFILES). It takes CF_HDROP and answers
// copy, never move: a source told that its files moved deletes them.
#pragma once

#include <oleidl.h>
#include <windows.h>

#include "platform/win32/com_object.h"

namespace orvik::platform::win32 {

class ListDropTarget final : public ComObject<ListDropTarget, IDropTarget> {
 public:
  // The names of a drop go to `control`'s list object, through the same
  // delivery as WM_DROPFILES, after the drop has been answered.
  explicit ListDropTarget(HWND control);

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

 private:
  // Copy when the drag carries files and allows copying, else nothing.
  DWORD answer(DWORD allowed) const;

  HWND const control_;
  bool carries_files_ = false;
};

}  // namespace orvik::platform::win32
