// Three-dimensional edges around a rectangle, in the system's colours
// (DrawEdge).
#pragma once

#include <cstdint>

#include "platform/drawing.h"

namespace orvik::platform {

inline constexpr std::uint32_t kEdgeBump = 0x9;     // EDGE_BUMP: raised outside, sunken inside
inline constexpr std::uint32_t kBorderRect = 0xF;   // BF_RECT: all four sides

bool draw_edge(DrawingContext& dc, const Rect& rect, std::uint32_t edge, std::uint32_t sides);

}  // namespace orvik::platform
