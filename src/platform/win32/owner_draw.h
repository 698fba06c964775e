// Delivering the owner-draw messages a dialog receives to the list objects
// bound to its controls. The object is kept in a property of the control's
// window from binding (or creation) on.
#pragma once

#include <windows.h>

#include <optional>

namespace orvik::platform {
class ListBox;
}

namespace orvik::platform::win32 {

inline constexpr const char* kListObjectProperty = "orvik.list";

ListBox* list_object(HWND control);

// The answer for the dialog procedure, when a bound list took the message.
std::optional<INT_PTR> deliver_owner_draw(HWND dialog, UINT message, WPARAM w, LPARAM l);

}  // namespace orvik::platform::win32
