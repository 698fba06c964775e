// System colours from the application's palette; the classic Windows
// values stand in while no application object exists.
#include <QGuiApplication>
#include <QPalette>

#include "platform/drawing.h"

namespace orvik::platform {
namespace {

Colour from_qcolor(const QColor& c) {
  return rgb(static_cast<std::uint32_t>(c.red()), static_cast<std::uint32_t>(c.green()), static_cast<std::uint32_t>(c.blue()));
}

}  // namespace

Colour system_colour(SystemColour which) {
  if (qGuiApp == nullptr) {
    switch (which) {
      case SystemColour::Window: return rgb(255, 255, 255);
      case SystemColour::WindowText: return rgb(0, 0, 0);
      case SystemColour::Highlight: return rgb(0, 120, 215);
      case SystemColour::HighlightText: return rgb(255, 255, 255);
      case SystemColour::ButtonFace: return rgb(240, 240, 240);
      case SystemColour::Light3D: return rgb(227, 227, 227);
    }
  }
  const QPalette palette = QGuiApplication::palette();
  switch (which) {
    case SystemColour::Window: return from_qcolor(palette.color(QPalette::Base));
    case SystemColour::WindowText: return from_qcolor(palette.color(QPalette::Text));
    case SystemColour::Highlight: return from_qcolor(palette.color(QPalette::Highlight));
    case SystemColour::HighlightText: return from_qcolor(palette.color(QPalette::HighlightedText));
    case SystemColour::ButtonFace: return from_qcolor(palette.color(QPalette::Button));
    case SystemColour::Light3D: return from_qcolor(palette.color(QPalette::Midlight));
  }
  return 0;
}

}  // namespace orvik::platform
