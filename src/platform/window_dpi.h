// The resolution windows are drawn at.
#pragma once

#include "platform/window.h"

namespace orvik::platform {

struct Dpi {
  int x = 96;
  int y = 96;
};

// The window's dots per inch (the desktop's when `window` is not a window):
// the per-window query where the system has one, else its screen's.
int GetWindowDpi(NativeWindow window);

// The resolution of a client drawing context of `window`; the desktop
// window's horizontal resolution on both axes when there is no context.
Dpi list_client_dpi(const Window& window);

}  // namespace orvik::platform
