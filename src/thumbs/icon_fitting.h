// Drawing an item's icon into a box: stretched to fit, or at its own size
// when it fits and stretching is not wanted.
#pragma once

#include <cstdint>

#include "platform/drawing.h"
#include "platform/shell_picture.h"

namespace orvik {

// The box runs from (x1, y1) to (x2, y2) in either order; a zero width or
// height is taken from the icon. With `stretch` and `fill` the icon covers
// the box exactly; with `stretch` alone it keeps its aspect ratio and is
// centred. An icon that reports no size is drawn at its own size at the
// box's top left. True when the icon was drawn.
bool DrawIconFitted(platform::DrawingContext& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    platform::ShellIcon* icon, bool stretch, bool fill);

}  // namespace orvik
