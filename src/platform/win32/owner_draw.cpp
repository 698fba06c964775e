#include "platform/win32/owner_draw.h"

#include "platform/control_binding.h"
#include "platform/list_box.h"
#include "platform/win32/gdi_context.h"
#include "platform/win32/list_messages.h"

namespace orvik::platform {

void bind_control(NativeWindow control, Window& object) {
  auto* list = dynamic_cast<ListBox*>(&object);
  if (list == nullptr) return;
  ::SetPropA(static_cast<HWND>(control), win32::kListObjectProperty, list);
  win32::route_list_messages(static_cast<HWND>(control));
}

// The dialog unbinds its controls after their windows have gone, and the
// subclass then has already removed itself.
void unbind_control(NativeWindow control) {
  if (control == nullptr) return;
  win32::stop_routing_list_messages(static_cast<HWND>(control));
  ::RemovePropA(static_cast<HWND>(control), win32::kListObjectProperty);
}

}  // namespace orvik::platform

namespace orvik::platform::win32 {

ListBox* list_object(HWND control) {
  return control == nullptr ? nullptr : static_cast<ListBox*>(::GetPropA(control, kListObjectProperty));
}

namespace {

// The list object behind a request's control, when that is a list box.
ListBox* requested_list(UINT control_type, HWND control) {
  return control_type == ODT_LISTBOX ? list_object(control) : nullptr;
}

}  // namespace

bool deliver_draw_item(const DRAWITEMSTRUCT& item) {
  ListBox* list = requested_list(item.CtlType, item.hwndItem);
  if (list == nullptr) return false;
  GdiContext dc(item.hDC, GdiContext::Ownership::Borrowed);
  DrawItemRequest request;
  request.control_type = item.CtlType;
  request.control_id = item.CtlID;
  request.item_id = static_cast<int>(item.itemID);
  request.action = item.itemAction;
  request.state = item.itemState;
  request.window = item.hwndItem;
  request.dc = &dc;
  request.rect = {item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
  request.item_data = item.itemData;
  list->DrawItem(request);
  return true;
}

// The request names the control by id only: it may come before the
// control's window has been returned to anyone.
bool deliver_measure_item(HWND dialog, MEASUREITEMSTRUCT& item) {
  ListBox* list = requested_list(item.CtlType, ::GetDlgItem(dialog, static_cast<int>(item.CtlID)));
  if (list == nullptr) return false;
  MeasureItemRequest request;
  request.control_type = item.CtlType;
  request.control_id = item.CtlID;
  request.item_id = static_cast<int>(item.itemID);
  request.item_width = item.itemWidth;
  request.item_height = item.itemHeight;
  request.item_data = item.itemData;
  list->MeasureItem(request);
  item.itemWidth = request.item_width;
  item.itemHeight = request.item_height;
  return true;
}

bool deliver_compare_item(const COMPAREITEMSTRUCT& item, int& order) {
  ListBox* list = requested_list(item.CtlType, item.hwndItem);
  if (list == nullptr) return false;
  CompareItemRequest request;
  request.control_type = item.CtlType;
  request.control_id = item.CtlID;
  request.window = item.hwndItem;
  request.item_id1 = static_cast<int>(item.itemID1);
  request.item_data1 = item.itemData1;
  request.item_id2 = static_cast<int>(item.itemID2);
  request.item_data2 = item.itemData2;
  order = list->CompareItem(request);
  return true;
}

}  // namespace orvik::platform::win32
