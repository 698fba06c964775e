// Selection and restoring are the backend's; the pairing is shared.
#include "platform/drawing.h"

namespace orvik::platform {

SelectedObject::SelectedObject(DrawingContext& dc, const BrushStyle& brush)
    : dc_(dc), kind_(ObjectKind::Brush), selection_(dc.select_brush(brush)) {}

SelectedObject::SelectedObject(DrawingContext& dc, const PenStyle& pen)
    : dc_(dc), kind_(ObjectKind::Pen), selection_(dc.select_pen(pen)) {}

SelectedObject::SelectedObject(DrawingContext& dc, const FontStyle& font)
    : dc_(dc), kind_(ObjectKind::Font), selection_(dc.select_font(font)) {}

SelectedObject::SelectedObject(MemoryContext& dc, DibSection& bitmap)
    : dc_(dc), kind_(ObjectKind::Bitmap), selection_(dc.select_bitmap(bitmap)) {}

SelectedObject::~SelectedObject() {
  if (selection_.ok) dc_.restore(kind_, selection_);
}

}  // namespace orvik::platform
