/*
 * Answers position queries and moves windows given by raw handles. Each function tests the handle
 * with is_window first; a dead handle or a failed call comes back as nullopt or false, so callers
 * can tell it from a real rectangle or point at zero.
 */
#include "platform/window_placement.h"

#include <windows.h>

namespace orvik::platform {
namespace {

HWND hwnd(NativeWindow window) { return static_cast<HWND>(window); }

}  // namespace

bool is_window(NativeWindow window) { return window != nullptr && ::IsWindow(hwnd(window)) != FALSE; }

std::optional<Rect> window_screen_rect(NativeWindow window) {
  RECT r{};
  if (!is_window(window) || !::GetWindowRect(hwnd(window), &r)) return std::nullopt;
  return Rect{r.left, r.top, r.right, r.bottom};
}

std::optional<Rect> client_rect(NativeWindow window) {
  RECT r{};
  if (!is_window(window) || !::GetClientRect(hwnd(window), &r)) return std::nullopt;
  return Rect{r.left, r.top, r.right, r.bottom};
}

std::optional<Point> screen_to_client(NativeWindow window, Point point) {
  // ScreenToClient converts in place: with the client area's origin at screen 100,50, the point
  // 130,70 becomes 30,20.
  POINT p{point.x, point.y};
  if (!is_window(window) || !::ScreenToClient(hwnd(window), &p)) return std::nullopt;
  return Point{p.x, p.y};
}

bool move_window(NativeWindow window, const Rect& rect, bool repaint) {
  return is_window(window) &&
         ::MoveWindow(hwnd(window), rect.left, rect.top, rect.width(), rect.height(), repaint ? TRUE : FALSE) != FALSE;
}

}  // namespace orvik::platform
