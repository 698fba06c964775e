#include "platform/win32/list_messages.h"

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

// What the subclass keeps for its control; owned by the subclass and freed
// when it is removed.
struct Routing {
  WNDPROC control_procedure = nullptr;  // the one the subclass stands in front of
  bool drop_target_registered = false;
  std::deque<AnsiDrop> queued_drops;
};

UINT queued_drop_message() {
  static const UINT message = ::RegisterWindowMessageA("orvik.queued-drop");
  return message;
}

LRESULT CALLBACK routed_procedure(HWND, UINT, WPARAM, LPARAM);

// The subclass is a window procedure of its own with its Routing in the
// control's user data, which the list box control leaves to its owner.
// The shell's subclass helpers look their chain up in a window property on
// every message, and Wine keeps properties in its server: every list
// message, a fill's thousands of them too, would cost two round trips.
Routing* routing_of(HWND control) {
  return control == nullptr ? nullptr : reinterpret_cast<Routing*>(::GetWindowLongPtrW(control, GWLP_USERDATA));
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

bool subclassed_by_us(HWND control) {
  return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(control, GWLP_WNDPROC)) == routed_procedure;
}

// Only the procedure in front can step out of the chain; one put in front
// of ours later keeps ours, and its Routing, until the window goes.
void remove_routing(HWND control, bool window_going) {
  Routing* routing = routing_of(control);
  if (routing == nullptr) return;
  revoke_drop_target(control, *routing);
  if (!subclassed_by_us(control) && !window_going) return;
  if (subclassed_by_us(control)) {
    ::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(routing->control_procedure));
  }
  ::SetWindowLongPtrW(control, GWLP_USERDATA, 0);
  std::unique_ptr<Routing>{routing}.reset();
}

LRESULT CALLBACK routed_procedure(HWND control, UINT message, WPARAM w, LPARAM l) {
  Routing* routed = routing_of(control);
  if (routed == nullptr) return ::DefWindowProcW(control, message, w, l);
  Routing& routing = *routed;
  const WNDPROC control_procedure = routing.control_procedure;
  const auto forward = [&] { return ::CallWindowProcW(control_procedure, control, message, w, l); };
  if (message == WM_DROPFILES) {
    const auto drop = reinterpret_cast<HDROP>(w);
    const AnsiDrop names = ansi_file_names(QueryDroppedFiles(drop));
    ::DragFinish(drop);
    deliver(control, names);
    return forward();
  }
  if (message == WM_MOUSEMOVE) {
    const LRESULT result = forward();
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
    remove_routing(control, true);
  }
  return forward();
}

}  // namespace

bool route_list_messages(HWND control) {
  if (control == nullptr || routing_of(control) != nullptr) return control != nullptr;
  auto routing = std::make_unique<Routing>();
  routing->control_procedure = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(control, GWLP_WNDPROC));
  if (routing->control_procedure == nullptr) return false;
  ::SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(routing.get()));
  if (::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(routed_procedure)) == 0) {
    ::SetWindowLongPtrW(control, GWLP_USERDATA, 0);
    return false;
  }
  static_cast<void>(routing.release());
  return true;
}

void stop_routing_list_messages(HWND control) {
  if (control != nullptr && ::IsWindow(control)) remove_routing(control, false);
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
