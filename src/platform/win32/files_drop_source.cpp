/*
 * Tells OLE's drag loop whether to go on, drop or cancel; Escape is tested first, so it wins over
 * a button released at the same moment.
 */
#include "platform/win32/files_drop_source.h"

namespace orvik::platform::win32 {

FilesDropSource::FilesDropSource(ButtonState primary_button_down) : primary_button_down_(primary_button_down) {}

HRESULT FilesDropSource::QueryContinueDrag(BOOL escape_pressed, DWORD key_state) {
  if (escape_pressed) return DRAGDROP_S_CANCEL;
  if ((key_state & MK_LBUTTON) == 0 || !primary_button_down_()) return DRAGDROP_S_DROP;
  return S_OK;
}

HRESULT FilesDropSource::GiveFeedback(DWORD) { return DRAGDROP_S_USEDEFAULTCURSORS; }

}  // namespace orvik::platform::win32
