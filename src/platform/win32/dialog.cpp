#include "platform/dialog.h"

#include <windows.h>

#include <vector>

#include "platform/win32/gdi_handles.h"
#include "platform/win32/owner_draw.h"

namespace orvik::platform {

// The dialog manager keeps all a dialog's state in its window.
struct Dialog::State {};

namespace {

HWND hwnd(NativeWindow handle) { return static_cast<HWND>(handle); }

// The dialog procedure: the object arrives with WM_INITDIALOG and is kept in
// the window's user data for every later message.
INT_PTR CALLBACK dialog_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<Dialog*>(l);
    ::SetWindowLongPtrA(window, DWLP_USER, l);
    dialog->Attach(window);
    return dialog->OnInitDialog() ? TRUE : FALSE;
  }
  auto* dialog = reinterpret_cast<Dialog*>(::GetWindowLongPtrA(window, DWLP_USER));
  if (dialog == nullptr) return FALSE;
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(w);
      const int code = HIWORD(w);
      if (l == 0 || code == BN_CLICKED) {
        if (id == kIdOk) return (dialog->OnOK(), TRUE);
        if (id == kIdCancel) return (dialog->OnCancel(), TRUE);
      }
      dialog->OnControlNotify(id, code);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      return dialog->OnSysCommand(static_cast<unsigned>(w), static_cast<long>(l)) ? TRUE : FALSE;
    case WM_PAINT:
      return dialog->OnPaint() ? TRUE : FALSE;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
      return win32::deliver_owner_draw(window, message, w, l).value_or(FALSE);
    case WM_QUERYDRAGICON:
      // One of the few messages whose answer a dialog procedure returns itself.
      return reinterpret_cast<INT_PTR>(dialog->OnQueryDragIcon().Handle());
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
  const INT_PTR result = ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(template_id_), hwnd(OwnerWindow()),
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
