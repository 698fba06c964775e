// Drawing primitives of the progress bar: rounded rectangles with a
// three-dimensional edge whose shades all derive from one base colour, and
// a flat pane with optional bevel bands. Each call makes and releases its
// own brushes and pens and leaves the context's selections as they were.
#pragma once

#include <cstdint>

#include "platform/drawing.h"

namespace orvik {

// Shades of a colour, per red, green and blue component c:
platform::Colour HighlightColor(platform::Colour base);   // c + 63, or 255 above 192
platform::Colour LightColor(platform::Colour base);       // c + 15, or 255 above 240
platform::Colour ShadowColor(platform::Colour base);      // 2c / 3
platform::Colour DarkShadowColor(platform::Colour base);  // c / 2

// Edge styles (the platform's edge types); any other value paints flat.
inline constexpr int kEdgeRaised = 5;
inline constexpr int kEdgeEtched = 6;
inline constexpr int kEdgeBump = 9;
inline constexpr int kEdgeSunken = 10;

// A base colour of 2^24 or more means "no colour": the highlight system
// colour for the sunken style, the button face otherwise. Always 1.
int PaintRoundEdge(platform::DrawingContext& dc, const platform::Rect& rect, std::uint32_t base, int style,
                   int cornerWidth, int cornerHeight);
// One rounded rectangle in a solid colour, without outline. Always 1.
int FillRoundRect(platform::DrawingContext& dc, const platform::Rect& rect, platform::Colour colour, int cornerWidth,
                  int cornerHeight);
// A fill with bevel bands: sunken for kind 'D' (68), raised otherwise.
// Always 1.
int PaintBevelRect(platform::DrawingContext& dc, const platform::Rect& rect, std::uint32_t colour, int kind,
                   int bandWidth, int bandHeight);

}  // namespace orvik
