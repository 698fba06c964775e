// Delivering the owner-draw messages a dialog receives to the list objects
// bound to its controls. The object is kept in a property of the control's
// window from binding (or creation) on.
#pragma once

#include <windows.h>

namespace orvik::platform {
class ListBox;
}

namespace orvik::platform::win32 {

inline constexpr const char* kListObjectProperty = "orvik.list";

ListBox* list_object(HWND control);

// Each answers false when no bound list takes the request.
bool deliver_draw_item(const DRAWITEMSTRUCT& item);
bool deliver_measure_item(HWND dialog, MEASUREITEMSTRUCT& item);
// The list's order of the two items (negative, 0 or positive).
bool deliver_compare_item(const COMPAREITEMSTRUCT& item, int& order);

}  // namespace orvik::platform::win32
