// The drop source of a drag out, with the usual rules: Escape cancels, and
// letting go of the primary button drops. The drag loop reports logical
// buttons, so the primary one is always MK_LBUTTON there. Wine's loop only
// learns of the button going up when that input reaches this thread, which
// another program's window under the pointer may take first; so the button's
// state at this moment is asked as well, and a button that is up drops.
#pragma once

#include <oleidl.h>
#include <windows.h>

#include "platform/win32/com_object.h"

namespace orvik::platform::win32 {

class FilesDropSource final : public ComObject<FilesDropSource, IDropSource> {
 public:
  using ButtonState = bool (*)();
  // `primary_button_down` answers whether the primary button is down now.
  explicit FilesDropSource(ButtonState primary_button_down);

  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape_pressed, DWORD key_state) override;
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

 private:
  ButtonState const primary_button_down_;
};

}  // namespace orvik::platform::win32
