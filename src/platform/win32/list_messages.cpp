#include "platform/win32/list_messages.h"

#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

#include <deque>
#include <memory>

#include "platform/list_box.h"
#include "platform/win32/list_drop_target.h"
#include "platform/win32/ole_thread.h"
#include "platform/win32/owner_draw.h"

namespace orvik::platform::win32 {
namespace {

constexpr UINT_PTR kRoutingId = 0x6F72;  // one subclass of ours per control
// Where the control keeps its Routing while it is subclassed.
constexpr const char* kRoutingProperty = "orvik.routing";

// What the subclass keeps for its control; owned by the subclass and freed
// when it is removed.
struct Routing {
  bool drop_target_registered = false;
  std::deque<AnsiDrop> queued_drops;
};

UINT queued_drop_message() {
  static const UINT message = ::RegisterWindowMessageA("orvik.queued-drop");
  return message;
}

LRESULT CALLBACK routed_procedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

Routing* routing_of(HWND control) {
  return control == nullptr ? nullptr : static_cast<Routing*>(::GetPropA(control, kRoutingProperty));
}

void deliver(HWND control, const AnsiDrop& drop) {
  ListBox* list = list_object(control);
  if (list == nullptr) return;
  for (const std::string& name : drop.left_out) list->OnDropFileLeftOut(name);
  list->OnDropFiles(drop.names);
}

void revoke_drop_target(HWND control, Routing& routing) {
  if (routing.drop_target_registered) ::RevokeDragDrop(control);
  routing.drop_target_registered = false;
}

void remove_routing(HWND control) {
  Routing* routing = routing_of(control);
  if (routing == nullptr) return;
  revoke_drop_target(control, *routing);
  ::RemoveWindowSubclass(control, routed_procedure, kRoutingId);
  ::RemovePropA(control, kRoutingProperty);
  std::unique_ptr<Routing>{routing}.reset();
}

LRESULT CALLBACK routed_procedure(HWND control, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data) {
  auto& routing = *reinterpret_cast<Routing*>(data);
  if (message == WM_DROPFILES) {
    const auto drop = reinterpret_cast<HDROP>(w);
    const AnsiDrop names = ansi_file_names(QueryDroppedFiles(drop));
    ::DragFinish(drop);
    deliver(control, names);
    return ::DefSubclassProc(control, message, w, l);
  }
  if (message == WM_MOUSEMOVE) {
    const LRESULT result = ::DefSubclassProc(control, message, w, l);
    // Only a press that began on the list (which then holds the capture)
    // drags its rows: under Wine the lists of other programs see the moves
    // of a drag passing over them, button down and all.
    ListBox* list = list_object(control);
    if (list != nullptr && ::GetCapture() == control) list->OnMouseMove();
    return result;
  }
  if (message == queued_drop_message()) {
    if (routing.queued_drops.empty()) return 0;
    const AnsiDrop drop = std::move(routing.queued_drops.front());
    routing.queued_drops.pop_front();
    deliver(control, drop);
    return 0;
  }
  if (message == WM_DESTROY) {
    // A drop target must go while its window is still there.
    revoke_drop_target(control, routing);
  } else if (message == WM_NCDESTROY) {
    remove_routing(control);
  }
  return ::DefSubclassProc(control, message, w, l);
}

}  // namespace

bool route_list_messages(HWND control) {
  if (control == nullptr || routing_of(control) != nullptr) return control != nullptr;
  auto routing = std::make_unique<Routing>();
  if (!::SetPropA(control, kRoutingProperty, routing.get())) return false;
  if (!::SetWindowSubclass(control, routed_procedure, kRoutingId, reinterpret_cast<DWORD_PTR>(routing.get()))) {
    ::RemovePropA(control, kRoutingProperty);
    return false;
  }
  static_cast<void>(routing.release());
  return true;
}

void stop_routing_list_messages(HWND control) {
  if (control != nullptr && ::IsWindow(control)) remove_routing(control);
}

bool accept_dropped_files(HWND control) {
  Routing* routing = routing_of(control);
  if (routing == nullptr) return false;
  ::DragAcceptFiles(control, TRUE);
  if (!routing->drop_target_registered && ole_ready_on_this_thread()) {
    const ComPtr<IDropTarget> target = make_com_object<IDropTarget, ListDropTarget>(control);
    routing->drop_target_registered = SUCCEEDED(::RegisterDragDrop(control, target.get()));
  }
  return true;
}

void queue_drop(HWND control, AnsiDrop drop) {
  Routing* routing = routing_of(control);
  if (routing == nullptr) return;
  routing->queued_drops.push_back(std::move(drop));
  ::PostMessageA(control, queued_drop_message(), 0, 0);
}

}  // namespace orvik::platform::win32
