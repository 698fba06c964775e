/*
 * Draws a bitmap by selecting it into a temporary memory context and stretching that onto the
 * target; a missing bitmap or a failed setup step ends it early with false.
 */
#include "thumbs/bitmap_stretch.h"

namespace orvik {

bool StretchBitmap(platform::DrawingContext& dc, std::int32_t x, std::int32_t y, platform::DibSection* bitmap,
                   std::int32_t width, std::int32_t height) {
  if (bitmap == nullptr) return false;
  const platform::Size own = bitmap->size();
  // One zero replaces both sizes: asked for 50 × 0, a 16 × 8 bitmap is drawn 16 × 8.
  if (width == 0 || height == 0) {
    width = own.width;
    height = own.height;
  }
  const auto memory = platform::create_memory_context();
  if (!memory) return false;
  const platform::SelectedObject selected(*memory, *bitmap);
  if (!selected.ok()) return false;
  // A context without halftone stretching keeps the first mode.
  dc.set_stretch_mode(platform::StretchMode::ColorOnColor);
  dc.set_stretch_mode(platform::StretchMode::Halftone);
  return dc.stretch_blt({x, y, x + width, y + height}, *memory, {0, 0, own.width, own.height}, platform::kSrcCopy);
}

}  // namespace orvik
