// Drawing a bitmap at a place and size of a context, through a memory
// context that holds it, with the best stretch mode the context has.
#pragma once

#include <cstdint>

#include "platform/drawing.h"

namespace orvik {

// Draws the whole of `bitmap` at (x, y), `width` × `height`; a zero width
// or height means the bitmap's own size. False when there is no bitmap, it
// cannot be selected into a memory context, or the blit fails.
bool StretchBitmap(platform::DrawingContext& dc, std::int32_t x, std::int32_t y, platform::DibSection* bitmap,
                   std::int32_t width, std::int32_t height);

}  // namespace orvik
