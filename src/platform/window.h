// A window of the platform, held by an object of the program: the role the
// old framework's window wrapper played. The object does not own the window
// it is attached to; the dialog that created the window destroys it.
#pragma once

#include <string>

#include "platform/geometry.h"

namespace orvik::platform {

// The platform's own window handle (HWND, or the toolkit's widget).
using NativeWindow = void*;

class Window {
 public:
  Window() = default;
  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  NativeWindow Handle() const { return handle_; }
  // Whether a live window is attached.
  bool HasWindow() const;
  void Attach(NativeWindow handle) { handle_ = handle; }
  NativeWindow Detach();

  std::string GetWindowText() const;
  bool SetWindowText(const std::string& text);
  bool GetClientRect(Rect& rect) const;

 private:
  NativeWindow handle_ = nullptr;
};

}  // namespace orvik::platform
