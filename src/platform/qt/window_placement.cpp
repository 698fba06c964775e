/*
 * Translates between Qt's widget geometry and the program's rectangles, for top-level windows and
 * child widgets alike. A null handle yields nullopt from the queries and false from a move.
 */
#include "platform/window_placement.h"

#include <QWidget>

namespace orvik::platform {
namespace {

QWidget* widget(NativeWindow window) { return static_cast<QWidget*>(window); }

// A child's outer rectangle is its geometry; a top-level window's includes
// the frame the window system adds.
QRect outer_rect(const QWidget& w) { return w.isWindow() ? w.frameGeometry() : w.geometry(); }

}  // namespace

bool is_window(NativeWindow window) { return window != nullptr; }

std::optional<Rect> window_screen_rect(NativeWindow window) {
  if (!is_window(window)) return std::nullopt;
  const QWidget& w = *widget(window);
  const QRect outer = outer_rect(w);
  // A child's geometry is relative to its parent, so the parent maps its corner to the screen; a
  // top-level frame is in screen coordinates already.
  const QPoint origin = w.isWindow() ? outer.topLeft() : w.parentWidget()->mapToGlobal(outer.topLeft());
  // The far edges are origin plus size, because QRect::right() is one less: a width of 100 at x 10
  // gives 110, not 109.
  return Rect{origin.x(), origin.y(), origin.x() + outer.width(), origin.y() + outer.height()};
}

std::optional<Rect> client_rect(NativeWindow window) {
  if (!is_window(window)) return std::nullopt;
  const QSize size = widget(window)->size();
  return Rect{0, 0, size.width(), size.height()};
}

std::optional<Point> screen_to_client(NativeWindow window, Point point) {
  if (!is_window(window)) return std::nullopt;
  const QPoint local = widget(window)->mapFromGlobal(QPoint(point.x, point.y));
  return Point{local.x(), local.y()};
}

bool move_window(NativeWindow window, const Rect& rect, bool repaint) {
  if (!is_window(window)) return false;
  QWidget& w = *widget(window);
  if (w.isWindow()) {
    // The frame's size is the window system's; the client takes the rest.
    const QRect outer = w.frameGeometry();
    w.move(rect.left, rect.top);
    // resize() sets the size without the frame, so the frame's share comes off first: with a 640
    // wide frame around a 630 wide client, a rect 800 wide makes the client 790.
    w.resize(rect.width() - (outer.width() - w.width()), rect.height() - (outer.height() - w.height()));
  } else {
    // For a child, rect is in the parent's coordinates, unlike the screen coordinates
    // window_screen_rect returns.
    w.setGeometry(rect.left, rect.top, rect.width(), rect.height());
  }
  if (repaint) w.update();
  return true;
}

}  // namespace orvik::platform
