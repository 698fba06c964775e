#include "platform/win32/owner_draw.h"

#include "platform/control_binding.h"
#include "platform/list_box.h"
#include "platform/win32/gdi_context.h"

namespace orvik::platform {

void bind_control(NativeWindow control, Window& object) {
  if (auto* list = dynamic_cast<ListBox*>(&object)) ::SetPropA(static_cast<HWND>(control), win32::kListObjectProperty, list);
}

void unbind_control(NativeWindow control) {
  if (control != nullptr) ::RemovePropA(static_cast<HWND>(control), win32::kListObjectProperty);
}

}  // namespace orvik::platform

namespace orvik::platform::win32 {

ListBox* list_object(HWND control) {
  return control == nullptr ? nullptr : static_cast<ListBox*>(::GetPropA(control, kListObjectProperty));
}

std::optional<INT_PTR> deliver_owner_draw(HWND dialog, UINT message, WPARAM, LPARAM l) {
  switch (message) {
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(l);
      ListBox* list = item->CtlType == ODT_LISTBOX ? list_object(item->hwndItem) : nullptr;
      if (list == nullptr) return std::nullopt;
      GdiContext dc(item->hDC, GdiContext::Ownership::Borrowed);
      DrawItemRequest request;
      request.control_type = item->CtlType;
      request.control_id = item->CtlID;
      request.item_id = static_cast<int>(item->itemID);
      request.action = item->itemAction;
      request.state = item->itemState;
      request.window = item->hwndItem;
      request.dc = &dc;
      request.rect = {item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom};
      request.item_data = item->itemData;
      list->DrawItem(request);
      ::SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
      ListBox* list = item->CtlType == ODT_LISTBOX ? list_object(::GetDlgItem(dialog, static_cast<int>(item->CtlID))) : nullptr;
      if (list == nullptr) return std::nullopt;
      MeasureItemRequest request;
      request.control_type = item->CtlType;
      request.control_id = item->CtlID;
      request.item_id = static_cast<int>(item->itemID);
      request.item_width = item->itemWidth;
      request.item_height = item->itemHeight;
      request.item_data = item->itemData;
      list->MeasureItem(request);
      item->itemWidth = request.item_width;
      item->itemHeight = request.item_height;
      ::SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    case WM_COMPAREITEM: {
      auto* item = reinterpret_cast<COMPAREITEMSTRUCT*>(l);
      ListBox* list = item->CtlType == ODT_LISTBOX ? list_object(item->hwndItem) : nullptr;
      if (list == nullptr) return std::nullopt;
      CompareItemRequest request;
      request.control_type = item->CtlType;
      request.control_id = item->CtlID;
      request.window = item->hwndItem;
      request.item_id1 = static_cast<int>(item->itemID1);
      request.item_data1 = item->itemData1;
      request.item_id2 = static_cast<int>(item->itemID2);
      request.item_data2 = item->itemData2;
      // One of the messages whose answer a dialog procedure returns itself.
      return static_cast<INT_PTR>(list->CompareItem(request));
    }
    default:
      return std::nullopt;
  }
}

}  // namespace orvik::platform::win32
