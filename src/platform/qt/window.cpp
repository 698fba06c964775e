/*
 * Reads and changes a window through the handle the object holds, which here is a QWidget pointer;
 * without a handle the getters and setters report failure or an empty text.
 */
#include "platform/window.h"

#include <QWidget>

#include "platform/qt/toolkit.h"

namespace orvik::platform {
namespace {

QWidget* widget(NativeWindow handle) { return static_cast<QWidget*>(handle); }

}  // namespace

bool Window::HasWindow() const { return handle_ != nullptr; }

// The widget itself is left alive: the caller gets the pointer, and HasWindow() is false from then
// on.
NativeWindow Window::Detach() {
  NativeWindow handle = handle_;
  handle_ = nullptr;
  return handle;
}

std::string Window::GetWindowText() const {
  return HasWindow() ? qt::from_qstring(widget(handle_)->windowTitle()) : std::string();
}

bool Window::SetWindowText(const std::string& text) {
  if (!HasWindow()) return false;
  widget(handle_)->setWindowTitle(qt::to_qstring(text));
  return true;
}

bool Window::GetClientRect(Rect& rect) const {
  if (!HasWindow()) return false;
  const QSize size = widget(handle_)->size();
  rect = {0, 0, size.width(), size.height()};
  return true;
}

}  // namespace orvik::platform
