/*
 * Forwards text and client-area requests to the attached native window. Each request first checks
 * that the handle still names a live window, so a detached or destroyed one gives an empty text or
 * false.
 */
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
  // The length leaves out the terminator, hence the extra byte below. It can exceed what is really
  // copied, so the result is cut to the count that GetWindowTextA returns.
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
  // Written only on success; a failed call leaves the caller's rectangle as it was.
  rect = {r.left, r.top, r.right, r.bottom};
  return true;
}

}  // namespace orvik::platform
