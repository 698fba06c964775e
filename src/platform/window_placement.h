// Where a window lies and how it is moved: what the layout code asks of the
// platform, in pixels.
#pragma once

#include <optional>

#include "platform/geometry.h"
#include "platform/window.h"

namespace orvik::platform {

// Whether `window` is a live window.
bool is_window(NativeWindow window);
// The window's outer rectangle in screen coordinates.
std::optional<Rect> window_screen_rect(NativeWindow window);
// The window's client area in its own coordinates (left and top are 0).
std::optional<Rect> client_rect(NativeWindow window);
// A screen point in `window`'s client coordinates.
std::optional<Point> screen_to_client(NativeWindow window, Point point);
// Places the window's outer rectangle at `rect`, in its parent's client
// coordinates (screen coordinates for a top-level window).
bool move_window(NativeWindow window, const Rect& rect, bool repaint);

}  // namespace orvik::platform
