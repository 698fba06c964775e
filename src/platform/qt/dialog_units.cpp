/*
 * Derives base units from a font's metrics and scales dialog rectangles by them, multiplying in 64
 * bits so that the product does not overflow before the division.
 */
#include "platform/qt/dialog_units.h"

#include <QFontMetrics>

namespace orvik::platform::qt {
namespace {

// a * b / c rounded half away from zero, as MulDiv rounds.
int mul_div(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

BaseUnits base_units(const QFont& font) {
  const QFontMetrics metrics(font);
  // Twice the average is taken first and then halved with rounding: letters 390 wide give 15, and
  // (15 + 1) / 2 = 8 for an average of 7.5.
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect to_pixels(const BaseUnits& units, int x, int y, int cx, int cy) {
  return QRect(mul_div(x, units.x, 4), mul_div(y, units.y, 8), mul_div(cx, units.x, 4), mul_div(cy, units.y, 8));
}

}  // namespace orvik::platform::qt
