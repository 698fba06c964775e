/*
 * Gives shapes a three-dimensional look with solid fills alone, deriving the edge shades from one
 * base colour. PaintRoundEdge stacks up to five rounded rectangles from the largest to the
 * smallest, so that each leaves a thin rim of the one below in sight. PaintBevelRect lays two
 * bands, one light and one dark, over a flat fill. SelectedObject guards hold the pens and brushes
 * and must live until the shape is drawn.
 */
#include "progress/progress_painter.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace orvik {
namespace {

using platform::Colour;
using platform::Rect;

// Each component is handled on its own, so a sum that reaches 255 does not carry into its
// neighbour.
template <typename Rule>
Colour per_component(Colour base, Rule rule) {
  return platform::rgb(rule(platform::red_of(base)), rule(platform::green_of(base)), rule(platform::blue_of(base)));
}

constexpr std::uint32_t kNoColour = 1u << 24;
constexpr int kSunkenBevel = 68;  // 'D'

// Ring (a, b): the rectangle shrunk by 2, then grown by a at the left and
// top and by b at the right and bottom.
Rect ring(const Rect& r, int a, int b) { return {r.left + 2 - a, r.top + 2 - a, r.right - 2 + b, r.bottom - 2 + b}; }

using Shade = Colour (*)(Colour);
Colour base_shade(Colour c) { return c; }

// The shades of rings 1 to 4 and the core; a missing ring is not painted.
std::array<Shade, 5> shades_of(int style) {
  // Rings 1 and 3 stay visible at the right and bottom, rings 2 and 4 at the left and top. Raised
  // therefore has its dark shades at the lower right; etched swaps the outer pair, bump the inner
  // pair, and sunken both.
  switch (style) {
    case kEdgeRaised: return {DarkShadowColor, HighlightColor, ShadowColor, LightColor, base_shade};
    case kEdgeEtched: return {HighlightColor, DarkShadowColor, ShadowColor, LightColor, base_shade};
    case kEdgeBump: return {DarkShadowColor, HighlightColor, LightColor, ShadowColor, base_shade};
    case kEdgeSunken: return {HighlightColor, DarkShadowColor, LightColor, ShadowColor, base_shade};
    // Without rings 2 and 4, the other two show as even rims on all four sides, which looks flat.
    default: return {ShadowColor, nullptr, LightColor, nullptr, base_shade};
  }
}

}  // namespace

// The components 0, 128 and 0 become 63, 191 and 63, so a pure colour also turns paler.
Colour HighlightColor(Colour base) {
  return per_component(base, [](std::uint32_t c) { return c <= 192 ? c + 63 : 255; });
}
Colour LightColor(Colour base) {
  return per_component(base, [](std::uint32_t c) { return c <= 240 ? c + 15 : 255; });
}
Colour ShadowColor(Colour base) {
  return per_component(base, [](std::uint32_t c) { return 2 * c / 3; });
}
Colour DarkShadowColor(Colour base) {
  return per_component(base, [](std::uint32_t c) { return c / 2; });
}

int FillRoundRect(platform::DrawingContext& dc, const Rect& rect, Colour colour, int cornerWidth, int cornerHeight) {
  const platform::SelectedObject brush(dc, platform::BrushStyle::Solid(colour));
  const platform::SelectedObject pen(dc, platform::PenStyle::Null());
  dc.round_rect(rect, cornerWidth, cornerHeight);
  return 1;
}

int PaintRoundEdge(platform::DrawingContext& dc, const Rect& rect, std::uint32_t base, int style, int cornerWidth,
                   int cornerHeight) {
  if (base >= kNoColour)
    base = platform::system_colour(style == kEdgeSunken ? platform::SystemColour::Highlight
                                                        : platform::SystemColour::ButtonFace);
  if (rect.width() < cornerWidth) cornerWidth = rect.width();
  if (rect.height() < cornerHeight) cornerHeight = rect.height();
  // One value for both directions keeps the corners circular: a bar 50 by 14 asked for corners of
  // 100 gets 14.
  const int corner = std::min(cornerWidth, cornerHeight);

  // For a rectangle from (0, 0) to (100, 20) the rings end at (100, 20), (99, 19), (99, 19), (98,
  // 18) and (98, 18), and start at 0, 0, 1, 1 and 2 in both directions. The order matters, since
  // each covers the middle of the one before.
  const Rect rings[5] = {ring(rect, 2, 2), ring(rect, 2, 1), ring(rect, 1, 1), ring(rect, 1, 0), ring(rect, 0, 0)};
  const std::array<Shade, 5> shades = shades_of(style);
  for (int i = 0; i < 5; ++i)
    if (shades[i] != nullptr) FillRoundRect(dc, rings[i], shades[i](base), corner, corner);
  return 1;
}

int PaintBevelRect(platform::DrawingContext& dc, const Rect& rect, std::uint32_t colour, int kind, int bandWidth,
                   int bandHeight) {
  const Colour base = colour & 0xFFFFFF;
  dc.fill_rect(rect, base);
  if (rect.width() < 2 * bandWidth) return 1;
  // Bands too high for the rectangle are lowered to leave a gap: at height 10, bands of 8 become
  // 4, with 2 between them.
  if (rect.height() < 2 * bandHeight) bandHeight = std::abs(rect.height()) / 2 - 1;
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom, bw = bandWidth, bh = bandHeight;
  const bool sunken = kind == kSunkenBevel;
  // Follows the left and top edges, then returns along the inner side. Both polygons share the
  // slanted ends at the lower left and upper right, where the bands meet. With band sizes of 0
  // they enclose no area, and only the flat fill shows.
  const platform::Point top_left[] = {{L, B}, {L, T}, {R, T}, {R - bw, T + bh}, {L + bw, T + bh}, {L + bw, B - bh}};
  const platform::Point bottom_right[] = {{L, B}, {R, B}, {R, T}, {R - bw, T + bh}, {R - bw, B - bh}, {L + bw, B - bh}};
  const platform::SelectedObject pen(dc, platform::PenStyle::Null());
  {
    // The inner block ends this brush's selection before the second brush is selected.
    const platform::SelectedObject brush(dc, platform::BrushStyle::Solid(sunken ? DarkShadowColor(base) : HighlightColor(base)));
    dc.polygon(top_left);
  }
  const platform::SelectedObject brush(dc, platform::BrushStyle::Solid(sunken ? HighlightColor(base) : DarkShadowColor(base)));
  dc.polygon(bottom_right);
  return 1;
}

}  // namespace orvik
