// Stretches a child control to chosen edges of its parent's client area, at
// a margin in millimetres, so that the layout looks alike at any resolution.
#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "platform/window.h"

namespace orvik {

// Edges of the child that go to the same edge of the parent's client area;
// combinable.
inline constexpr std::uint32_t ANCHOR_BOTTOM = 0x1;
inline constexpr std::uint32_t ANCHOR_RIGHT = 0x10;
inline constexpr std::uint32_t ANCHOR_TOP = 0x100;
inline constexpr std::uint32_t ANCHOR_LEFT = 0x1000;

// Millimetres at `dpi` in whole pixels, truncated toward zero.
std::int32_t MillimetresToPixels(int dpi, double millimetres);

// The child's new rectangle in the parent's client coordinates, or all zeros
// when nothing was moved (a missing window, or a rectangle that cannot be
// had). Edges without a flag stay where they are.
platform::Rect AnchorToParent(platform::NativeWindow parent, platform::NativeWindow child, std::uint32_t flags,
                              double marginMillimetres);

// Moves and resizes `window` to `rect`; false when it is not a window or the
// platform refuses.
bool MoveToRect(platform::NativeWindow window, const platform::Rect& rect, bool repaint);

}  // namespace orvik
