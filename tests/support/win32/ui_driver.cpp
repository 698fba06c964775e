/*
 * Drives dialogs and controls from a test by way of window messages. An action given to when_shown
 * before a modal dialog opens is run by a timer from inside that dialog's message loop. Keys, menu
 * commands and the OK press are posted, so they take effect only when messages are next handled;
 * list clicks, font changes and painting are done before the call returns.
 */
#include "support/ui_driver.h"

#include <windows.h>

#include <vector>

namespace orvik::testing {
namespace {

// There is one slot: a second when_shown before the timer fires replaces the first action.
std::function<void()>& pending_action() {
  static std::function<void()> action;
  return action;
}

// Windows timers repeat, so this one is killed before the action runs; otherwise it would keep
// firing while the action handles events.
void CALLBACK run_pending(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  // The slot is emptied before the call, so the action can itself use when_shown for a dialog it
  // opens.
  auto action = std::move(pending_action());
  pending_action() = nullptr;
  // Empty when an earlier timer has already taken the action.
  if (action) action();
}

HWND control(platform::Dialog& dialog, int id) { return static_cast<HWND>(dialog.GetDlgItem(id)); }

BOOL CALLBACK keep_front_window(HWND window, LPARAM found) {
  // A modal dialog disables its owner, so of this thread's shown windows
  // the enabled one is the front one.
  if (::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    // Ends the enumeration, so the first match is kept.
    return FALSE;
  }
  return TRUE;
}

// The front dialog of this test's own thread. The suites share one display,
// so the foreground window may well be another suite's: never that one.
HWND front_dialog() {
  // GetActiveWindow looks only at the calling thread's windows and gives null when none of them is
  // active.
  if (HWND active = ::GetActiveWindow()) return active;
  HWND found = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), keep_front_window, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

void when_shown(std::function<void()> action) {
  pending_action() = std::move(action);
  ::SetTimer(nullptr, 0, 10, run_pending);
}

// The key is posted so that it passes through the message loop, where a dialog turns Enter and
// Escape into commands; sending it would go straight to the window procedure.
void press_key(Key key) {
  const WPARAM vk = key == Key::kEnter ? VK_RETURN : VK_ESCAPE;
  HWND target = ::GetFocus();
  if (target == nullptr) target = front_dialog();
  ::PostMessageA(target, WM_KEYDOWN, vk, 1);
  ::PostMessageA(target, WM_KEYUP, vk, 0xC0000001);
}

void click_row(platform::ListBox& list, int row) {
  HWND window = static_cast<HWND>(list.Handle());
  // As a user would, scroll the row into view first.
  const LRESULT top = ::SendMessageA(window, LB_GETTOPINDEX, 0, 0);
  RECT client{};
  ::GetClientRect(window, &client);
  const LRESULT height = ::SendMessageA(window, LB_GETITEMHEIGHT, 0, 0);
  // Counts whole rows only: a client height of 100 with rows of 16 gives 6, so with row 10 on top,
  // rows 10 to 15 need no scrolling and row 16 does.
  const LRESULT visible = height > 0 ? client.bottom / height : 1;
  if (row < top || row >= top + visible) ::SendMessageA(window, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
  // Asked for after the scroll, since the rectangle is in client coordinates and moves with the
  // rows.
  RECT item{};
  ::SendMessageA(window, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  ::SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageA(window, WM_LBUTTONUP, 0, at);
}

void paint_now(platform::Window& window) {
  HWND w = static_cast<HWND>(window.Handle());
  ::InvalidateRect(w, nullptr, TRUE);
  ::UpdateWindow(w);
}

// A positive height asks GDI for the cell height rather than the em height.
CellHeightFont::CellHeightFont(platform::Window& window, int pixels) : window_(window) {
  font_ = ::CreateFontA(pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
  ::SendMessageA(static_cast<HWND>(window.Handle()), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

// The window goes back to the system font first, so that it is not left using a deleted one.
CellHeightFont::~CellHeightFont() {
  ::SendMessageA(static_cast<HWND>(window_.Handle()), WM_SETFONT, 0, FALSE);
  ::DeleteObject(static_cast<HFONT>(font_));
}

void focus_control(platform::Dialog& dialog, int id) { ::SetFocus(control(dialog, id)); }

void choose_menu_item(platform::Dialog& dialog, unsigned command) {
  ::PostMessageA(static_cast<HWND>(dialog.Handle()), WM_SYSCOMMAND, command, 0);
}

std::string front_dialog_caption() {
  wchar_t caption[256] = {};
  const int length = ::GetWindowTextW(front_dialog(), caption, 256);
  char utf8[1024] = {};
  // At most 255 UTF-16 units arrive here, and each needs at most 3 bytes, so 765 bytes fit in the
  // buffer.
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, caption, length, utf8, sizeof utf8, nullptr, nullptr);
  return std::string(utf8, static_cast<std::size_t>(bytes > 0 ? bytes : 0));
}

void press_front_ok() {
  HWND dialog = front_dialog();
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
}

platform::Rect control_rect(platform::Dialog& dialog, int id) {
  RECT r{};
  ::GetWindowRect(control(dialog, id), &r);
  ::MapWindowPoints(HWND_DESKTOP, static_cast<HWND>(dialog.Handle()), reinterpret_cast<POINT*>(&r), 2);
  // GetWindowRect answered in screen coordinates; the mapping treated the rectangle as two points
  // and made them relative to the dialog's client area.
  return {r.left, r.top, r.right, r.bottom};
}

bool control_visible(platform::Dialog& dialog, int id) { return ::IsWindowVisible(control(dialog, id)) != FALSE; }

std::string control_text(platform::Dialog& dialog, int id) {
  // Text beyond 1023 bytes is cut off.
  char text[1024] = {};
  ::GetWindowTextA(control(dialog, id), text, sizeof text);
  return text;
}

platform::Rect dialog_units_to_pixels(platform::Dialog& dialog, const platform::Rect& units) {
  RECT r{units.left, units.top, units.right, units.bottom};
  ::MapDialogRect(static_cast<HWND>(dialog.Handle()), &r);
  return {r.left, r.top, r.right, r.bottom};
}

}  // namespace orvik::testing
