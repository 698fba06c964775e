// Routing a list control's drop and pointer messages to the list object
// bound to it (see owner_draw.h): the control is subclassed from binding
// until its window goes or it is unbound, whichever comes first.
#pragma once

#include <windows.h>

#include "platform/win32/dropped_file_names.h"

namespace orvik::platform::win32 {

// WM_DROPFILES, drops that reached the control's OLE drop target, and
// WM_MOUSEMOVE (after the control's own handling, and only while a press on
// the control holds the capture) reach the list object.
bool route_list_messages(HWND control);
// Revokes the drop target and removes the subclass.
void stop_routing_list_messages(HWND control);

// The control takes files dropped by the shell (WM_DROPFILES) and by OLE
// drags of other programs (a drop target of our own, revoked when the
// window goes). False when neither could be set up.
bool accept_dropped_files(HWND control);

// Delivers a drop to the list object later, from the control's own message
// queue, in the order the drops came.
void queue_drop(HWND control, AnsiDrop drop);

}  // namespace orvik::platform::win32
