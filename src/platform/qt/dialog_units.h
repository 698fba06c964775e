// Converting dialog units to pixels the way Windows does: a horizontal unit
// is a quarter of the font's average width of the 52 Latin letters, a
// vertical unit an eighth of its height, each rounded like MulDiv.
#pragma once

#include <QFont>
#include <QRect>

namespace orvik::platform::qt {

struct BaseUnits {
  int x = 0;
  int y = 0;
};

BaseUnits base_units(const QFont& font);
QRect to_pixels(const BaseUnits& units, int x, int y, int cx, int cy);

}  // namespace orvik::platform::qt
