#include "platform/edge.h"

#include <QApplication>
#include <QPalette>

namespace orvik::platform {
namespace {

Colour colour_of(QPalette::ColorRole role) {
  const QColor c = QApplication::palette().color(QPalette::Active, role);
  return rgb(static_cast<std::uint32_t>(c.red()), static_cast<std::uint32_t>(c.green()),
             static_cast<std::uint32_t>(c.blue()));
}

// One ring one pixel wide: `lit` on the top and left, `dark` on the bottom
// and right, on the sides asked for.
void ring(DrawingContext& dc, const Rect& r, Colour lit, Colour dark, std::uint32_t sides) {
  if ((sides & 0x2) != 0) dc.fill_rect({r.left, r.top, r.right, r.top + 1}, lit);           // BF_TOP
  if ((sides & 0x1) != 0) dc.fill_rect({r.left, r.top, r.left + 1, r.bottom}, lit);         // BF_LEFT
  if ((sides & 0x8) != 0) dc.fill_rect({r.left, r.bottom - 1, r.right, r.bottom}, dark);    // BF_BOTTOM
  if ((sides & 0x4) != 0) dc.fill_rect({r.right - 1, r.top, r.right, r.bottom}, dark);      // BF_RIGHT
}

}  // namespace

// The outer ring is raised or sunken by bits 0x1/0x2, the inner by 0x4/0x8,
// in the palette's light and shadow shades, as Windows paints them.
bool draw_edge(DrawingContext& dc, const Rect& rect, std::uint32_t edge, std::uint32_t sides) {
  const Colour light = colour_of(QPalette::Midlight);
  const Colour highlight = colour_of(QPalette::Light);
  const Colour shadow = colour_of(QPalette::Mid);
  const Colour dark = colour_of(QPalette::Dark);
  Rect r = rect;
  if ((edge & 0x1) != 0) ring(dc, r, light, dark, sides);             // BDR_RAISEDOUTER
  if ((edge & 0x2) != 0) ring(dc, r, shadow, highlight, sides);       // BDR_SUNKENOUTER
  r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  if ((edge & 0x4) != 0) ring(dc, r, highlight, shadow, sides);       // BDR_RAISEDINNER
  if ((edge & 0x8) != 0) ring(dc, r, dark, light, sides);             // BDR_SUNKENINNER
  return true;
}

}  // namespace orvik::platform
