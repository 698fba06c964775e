#include "platform/window.h"

#include <windows.h>
// windows.h maps these names to their ANSI forms; the seam keeps its own.
#undef GetWindowText
#undef SetWindowText

#include <vector>

namespace orvik::platform {
namespace {

HWND hwnd(NativeWindow handle) { return static_cast<HWND>(handle); }

}  // namespace

bool Window::HasWindow() const { return handle_ != nullptr && ::IsWindow(hwnd(handle_)) != FALSE; }

NativeWindow Window::Detach() {
  NativeWindow handle = handle_;
  handle_ = nullptr;
  return handle;
}

std::string Window::GetWindowText() const {
  if (!HasWindow()) return {};
  const int length = ::GetWindowTextLengthA(hwnd(handle_));
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = ::GetWindowTextA(hwnd(handle_), buffer.data(), length + 1);
  return std::string(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

bool Window::SetWindowText(const std::string& text) {
  return HasWindow() && ::SetWindowTextA(hwnd(handle_), text.c_str()) != FALSE;
}

bool Window::GetClientRect(Rect& rect) const {
  RECT r{};
  if (!HasWindow() || !::GetClientRect(hwnd(handle_), &r)) return false;
  rect = {r.left, r.top, r.right, r.bottom};
  return true;
}

bool Window::GetWindowRect(Rect& rect) const {
  RECT r{};
  if (!HasWindow() || !::GetWindowRect(hwnd(handle_), &r)) return false;
  rect = {r.left, r.top, r.right, r.bottom};
  return true;
}

bool Window::ScreenToClient(Point& point) const {
  POINT p{point.x, point.y};
  if (!HasWindow() || !::ScreenToClient(hwnd(handle_), &p)) return false;
  point = {p.x, p.y};
  return true;
}

bool Window::MoveWindow(const Rect& rect, bool repaint) {
  return HasWindow() &&
         ::MoveWindow(hwnd(handle_), rect.left, rect.top, rect.width(), rect.height(), repaint ? TRUE : FALSE) != FALSE;
}

bool Window::IsVisible() const { return HasWindow() && ::IsWindowVisible(hwnd(handle_)) != FALSE; }

}  // namespace orvik::platform
