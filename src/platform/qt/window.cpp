#include "platform/window.h"

#include <QWidget>

#include "platform/qt/toolkit.h"

namespace orvik::platform {
namespace {

QWidget* widget(NativeWindow handle) { return static_cast<QWidget*>(handle); }

}  // namespace

bool Window::HasWindow() const { return handle_ != nullptr; }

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

bool Window::GetWindowRect(Rect& rect) const {
  if (!HasWindow()) return false;
  QWidget* w = widget(handle_);
  const QPoint origin = w->isWindow() ? w->frameGeometry().topLeft() : w->mapToGlobal(QPoint(0, 0));
  const QSize size = w->isWindow() ? w->frameGeometry().size() : w->size();
  rect = {origin.x(), origin.y(), origin.x() + size.width(), origin.y() + size.height()};
  return true;
}

bool Window::ScreenToClient(Point& point) const {
  if (!HasWindow()) return false;
  const QPoint local = widget(handle_)->mapFromGlobal(QPoint(point.x, point.y));
  point = {local.x(), local.y()};
  return true;
}

bool Window::MoveWindow(const Rect& rect, bool repaint) {
  if (!HasWindow()) return false;
  QWidget* w = widget(handle_);
  w->setGeometry(rect.left, rect.top, rect.width(), rect.height());
  if (repaint) w->update();
  return true;
}

bool Window::IsVisible() const { return HasWindow() && !widget(handle_)->isHidden(); }

}  // namespace orvik::platform
