#include "platform/dialog.h"

#include <windows.h>
#include <windowsx.h>

#include <vector>

#include "platform/win32/gdi_handles.h"
#include "platform/win32/owner_draw.h"

namespace orvik::platform {

// The dialog manager keeps all a dialog's state in its window.
struct Dialog::State {};

namespace {

HWND hwnd(NativeWindow handle) { return static_cast<HWND>(handle); }

// Message crackers: one function per message the dialog handles, called
// with the message's parameters in their own types; the dialog procedure
// hands their answers on as the dialog manager expects them.

BOOL on_init_dialog(HWND window, HWND, LPARAM init) {
  auto* dialog = reinterpret_cast<Dialog*>(init);
  ::SetWindowLongPtrA(window, DWLP_USER, init);
  dialog->Attach(window);
  return dialog->OnInitDialog() ? TRUE : FALSE;
}

// A menu or accelerator command has no control; a button's click does.
void on_command(Dialog& dialog, int id, HWND control, UINT code) {
  const bool pressed = control == nullptr || code == BN_CLICKED;
  if (pressed && id == kIdOk) {
    dialog.OnOK();
  } else if (pressed && id == kIdCancel) {
    dialog.OnCancel();
  } else {
    dialog.OnControlNotify(id, static_cast<int>(code));
  }
}

// `position` is the pointer's screen position, packed as the message has it.
bool on_sys_command(Dialog& dialog, UINT command, LPARAM position) {
  return dialog.OnSysCommand(command, static_cast<long>(position));
}

bool on_paint(Dialog& dialog) { return dialog.OnPaint(); }

HICON on_query_drag_icon(Dialog& dialog) { return static_cast<HICON>(dialog.OnQueryDragIcon().Handle()); }

// The object arrives with WM_INITDIALOG and is kept in the window's user
// data for every later message. FALSE leaves a message to the dialog
// manager's default handling.
INT_PTR CALLBACK dialog_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) return on_init_dialog(window, reinterpret_cast<HWND>(w), l);
  auto* dialog = reinterpret_cast<Dialog*>(::GetWindowLongPtrA(window, DWLP_USER));
  if (dialog == nullptr) return FALSE;
  switch (message) {
    case WM_COMMAND:
      on_command(*dialog, LOWORD(w), reinterpret_cast<HWND>(l), HIWORD(w));
      return TRUE;
    case WM_SYSCOMMAND:
      return on_sys_command(*dialog, static_cast<UINT>(w), l) ? TRUE : FALSE;
    case WM_PAINT:
      return on_paint(*dialog) ? TRUE : FALSE;
    case WM_DRAWITEM:
      return win32::deliver_draw_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(l))
                 ? SetDlgMsgResult(window, message, TRUE)
                 : FALSE;
    case WM_MEASUREITEM:
      return win32::deliver_measure_item(window, *reinterpret_cast<MEASUREITEMSTRUCT*>(l))
                 ? SetDlgMsgResult(window, message, TRUE)
                 : FALSE;
    case WM_COMPAREITEM: {
      int order = 0;
      return win32::deliver_compare_item(*reinterpret_cast<const COMPAREITEMSTRUCT*>(l), order)
                 ? SetDlgMsgResult(window, message, order)
                 : FALSE;
    }
    case WM_QUERYDRAGICON:
      // Its handle is answered whole, not through SetDlgMsgResult's BOOL.
      return reinterpret_cast<INT_PTR>(on_query_drag_icon(*dialog));
    default:
      return FALSE;
  }
}

}  // namespace

void DataExchange::Text(int id, std::string& text) {
  HWND control = hwnd(dialog_.GetDlgItem(id));
  if (control == nullptr) return;
  if (!saving_) {
    ::SetWindowTextA(control, text.c_str());
    return;
  }
  const int length = ::GetWindowTextLengthA(control);
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = ::GetWindowTextA(control, buffer.data(), length + 1);
  text.assign(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

bool SystemMenu::AppendSeparator() {
  HMENU menu = ::GetSystemMenu(hwnd(owner_), FALSE);
  return menu != nullptr && ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr) != FALSE;
}

bool SystemMenu::AppendString(unsigned command, const std::string& text) {
  HMENU menu = ::GetSystemMenu(hwnd(owner_), FALSE);
  return menu != nullptr && ::AppendMenuA(menu, MF_STRING, command, text.c_str()) != FALSE;
}

Dialog::Dialog(int template_id, Window* parent) : template_id_(template_id), parent_(parent) {}

Dialog::~Dialog() = default;

int Dialog::DoModal() {
  const INT_PTR result = ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(template_id_),
                                           hwnd(OwnerWindow()),
                                           dialog_procedure, reinterpret_cast<LPARAM>(this));
  ReleaseBoundControls();
  Detach();
  return static_cast<int>(result);
}

void Dialog::EndDialog(int result) {
  if (HasWindow()) ::EndDialog(hwnd(Handle()), result);
}

NativeWindow Dialog::GetDlgItem(int id) const { return HasWindow() ? ::GetDlgItem(hwnd(Handle()), id) : nullptr; }

std::optional<SystemMenu> Dialog::GetSystemMenu() const {
  if (!HasWindow() || ::GetSystemMenu(hwnd(Handle()), FALSE) == nullptr) return std::nullopt;
  return SystemMenu(Handle());
}

void Dialog::SetIcon(const Icon& icon, bool big) {
  if (HasWindow()) {
    ::SendMessageA(hwnd(Handle()), WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon.Handle()));
  }
}

bool Dialog::IsIconic() const { return HasWindow() && ::IsIconic(hwnd(Handle())) != FALSE; }

struct MinimizedPaint::Context {
  explicit Context(HWND window) : owner(window), paint(window) {}
  HWND owner;
  win32::PaintDC paint;
};

MinimizedPaint::MinimizedPaint(Dialog& dialog) {
  if (dialog.HasWindow()) context_ = std::make_unique<Context>(hwnd(dialog.Handle()));
}

MinimizedPaint::~MinimizedPaint() = default;

void MinimizedPaint::EraseIconBackground() {
  if (context_) ::SendMessageA(context_->owner, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(context_->paint.get()), 0);
}

bool MinimizedPaint::DrawIcon(const Icon& icon, int x, int y) {
  return context_ && ::DrawIcon(context_->paint.get(), x, y, static_cast<HICON>(icon.Handle())) != FALSE;
}

}  // namespace orvik::platform
