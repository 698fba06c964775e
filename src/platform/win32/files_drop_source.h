// The drop source of a drag out, with the usual rules: Escape cancels, and
// letting go of the primary button drops. The drag loop reports logical
// buttons, so the primary one is always MK_LBUTTON.
#pragma once

#include <oleidl.h>
#include <windows.h>

#include "platform/win32/com_object.h"

namespace orvik::platform::win32 {

class FilesDropSource final : public ComObject<FilesDropSource, IDropSource> {
 public:
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape_pressed, DWORD key_state) override;
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;
};

}  // namespace orvik::platform::win32
