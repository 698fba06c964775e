/*
 * Gives the logical DPI of a widget, or the primary screen's when there is no window, or 96 when
 * there is no screen either.
 */
#include "platform/window_dpi.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace orvik::platform {
namespace {

int screen_dpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // The cast drops the fraction, so 96.7 becomes 96.
  return screen == nullptr ? 96 : static_cast<int>(screen->logicalDotsPerInch());
}

}  // namespace

int GetWindowDpi(NativeWindow window) {
  const auto* widget = static_cast<const QWidget*>(window);
  return widget != nullptr ? widget->logicalDpiX() : screen_dpi();
}

Dpi list_client_dpi(const Window& window) {
  if (!window.HasWindow()) return {screen_dpi(), screen_dpi()};
  const auto* widget = static_cast<const QWidget*>(window.Handle());
  return {widget->logicalDpiX(), widget->logicalDpiY()};
}

}  // namespace orvik::platform
