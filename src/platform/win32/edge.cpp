/*
 * Draws a system 3D border on a GDI-backed context; for another kind of context it returns false
 * and draws nothing.
 */
#include "platform/edge.h"

#include <windows.h>

#include "platform/win32/gdi_context.h"

namespace orvik::platform {

bool draw_edge(DrawingContext& dc, const Rect& rect, std::uint32_t edge, std::uint32_t sides) {
  auto* gdi = dynamic_cast<win32::GdiContext*>(&dc);
  if (gdi == nullptr) return false;
  RECT r{rect.left, rect.top, rect.right, rect.bottom};
  return ::DrawEdge(gdi->handle(), &r, edge, sides) != FALSE;
}

}  // namespace orvik::platform
