/*
 * Reduces two box corners to one destination rectangle and draws the icon there, covering the box,
 * centring it at its own size, or scaling it through fit_centred.
 */
#include "thumbs/icon_fitting.h"

#include <algorithm>
#include <cstdlib>

#include "thumbs/picture_fit.h"

namespace orvik {

bool DrawIconFitted(platform::DrawingContext& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    platform::ShellIcon* icon, bool stretch, bool fill) {
  if (icon == nullptr) return false;
  const std::int32_t left = std::min(x1, x2);
  const std::int32_t top = std::min(y1, y2);
  std::int32_t width = std::abs(x2 - x1);
  std::int32_t height = std::abs(y2 - y1);
  if (stretch && fill && width > 0 && height > 0) return icon->draw(dc, {left, top, left + width, top + height});

  const platform::Size own = icon->colour_size();
  if (width == 0) width = own.width;
  if (height == 0) height = own.height;
  // An icon larger than the box in either direction is scaled down even without stretch: 48 × 48
  // in a 32 × 32 box is drawn at 32 × 32.
  if (!stretch && width >= own.width && height >= own.height) {
    const std::int32_t x = left + (width - own.width) / 2;
    const std::int32_t y = top + (height - own.height) / 2;
    return icon->draw(dc, {x, y, x + own.width, y + own.height});
  }
  // fit_centred divides by the icon's sides, so a zero side must not reach it.
  if (own.width != 0 && own.height != 0) return icon->draw(dc, fit_centred({left, top}, {width, height}, own));
  return icon->draw(dc, {left, top, left, top});
}

}  // namespace orvik
