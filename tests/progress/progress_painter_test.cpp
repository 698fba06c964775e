// The progress painter on the build's real backend, read back from a
// memory surface.
#include "progress/progress_painter.h"

#include <gtest/gtest.h>

#include "support/surface_pixels.h"

namespace orvik {
namespace {

using platform::Colour;
using platform::rgb;
using testing::Surface;

TEST(ProgressColours, Derivations) {
  struct Case {
    Colour base, highlight, light, shadow, dark;
  } cases[] = {
      {rgb(0, 128, 0), rgb(63, 191, 63), rgb(15, 143, 15), rgb(0, 85, 0), rgb(0, 64, 0)},
      {rgb(192, 193, 255), rgb(255, 255, 255), rgb(207, 208, 255), rgb(128, 128, 170), rgb(96, 96, 127)},
      {rgb(240, 241, 1), rgb(255, 255, 64), rgb(255, 255, 16), rgb(160, 160, 0), rgb(120, 120, 0)},
      {rgb(0, 0, 0), rgb(63, 63, 63), rgb(15, 15, 15), rgb(0, 0, 0), rgb(0, 0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HighlightColor(c.base), c.highlight) << std::hex << c.base;
    EXPECT_EQ(LightColor(c.base), c.light) << std::hex << c.base;
    EXPECT_EQ(ShadowColor(c.base), c.shadow) << std::hex << c.base;
    EXPECT_EQ(DarkShadowColor(c.base), c.dark) << std::hex << c.base;
  }
  // Bits above the colour are not carried into the result.
  EXPECT_EQ(HighlightColor(0xFF000000u | rgb(0, 128, 0)), rgb(63, 191, 63));
}

// The colours across a 300 × 12 bar. Each ring is painted over the one
// before, so from the outside in: ring 2 (ring 1 where there is none) at
// the top and left, ring 4 (else ring 3) inside it, the core, ring 3 and
// ring 1 at the bottom and right.
TEST(PaintRoundEdge, RingsPerStyle) {
  const Colour base = rgb(0, 128, 0);
  const Colour H = rgb(63, 191, 63), L = rgb(15, 143, 15), S = rgb(0, 85, 0), D = rgb(0, 64, 0);
  struct Case {
    int style;
    Colour outer_top, inner_top, inner_bottom, outer_bottom;
  } cases[] = {
      {kEdgeRaised, H, L, S, D}, {kEdgeEtched, D, L, S, H}, {kEdgeBump, H, S, L, D}, {kEdgeSunken, D, S, L, H},
      {7, S, L, L, S},           {8, S, L, L, S},           {0, S, L, L, S},         {11, S, L, L, S},
  };
  for (const Case& c : cases) {
    Surface bar(300, 12, 24, 7);
    EXPECT_EQ(PaintRoundEdge(bar.dc(), {0, 0, 300, 12}, base, c.style, 100, 100), 1);
    const struct {
      int x, y;
      Colour colour;
    } probes[] = {{150, 0, c.outer_top},     {150, 1, c.inner_top},     {150, 5, base},
                  {150, 10, c.inner_bottom}, {150, 11, c.outer_bottom}, {0, 6, c.outer_top},
                  {1, 6, c.inner_top},       {298, 6, c.inner_bottom},  {299, 6, c.outer_bottom}};
    for (const auto& p : probes) EXPECT_EQ(bar.at(p.x, p.y), p.colour) << "style " << c.style << " at " << p.x << "," << p.y;
  }
}

// Corners larger than the bar are clamped to its height, in both axes.
TEST(PaintRoundEdge, CornersClampToTheSmallerSide) {
  Surface clamped(300, 12, 24, 7), explicit_size(300, 12, 24, 7);
  PaintRoundEdge(clamped.dc(), {0, 0, 300, 12}, rgb(0, 128, 0), kEdgeRaised, 100, 100);
  PaintRoundEdge(explicit_size.dc(), {0, 0, 300, 12}, rgb(0, 128, 0), kEdgeRaised, 12, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 300; ++x) ASSERT_EQ(clamped.at(x, y), explicit_size.at(x, y)) << x << "," << y;
  // Rounded: the corner pixel keeps the background, the edge's middle does not.
  EXPECT_EQ(clamped.at(0, 0), rgb(7, 7, 7));
  EXPECT_NE(clamped.at(150, 0), rgb(7, 7, 7));

  Surface square(300, 12, 24, 7);
  PaintRoundEdge(square.dc(), {0, 0, 300, 12}, rgb(0, 128, 0), kEdgeRaised, 0, 100);
  EXPECT_EQ(square.at(1, 1), rgb(15, 143, 15)) << "a corner of 0 wins over a larger height";
}

TEST(PaintRoundEdge, NoColourTakesASystemColour) {
  struct Case {
    int style;
    platform::SystemColour colour;
  } cases[] = {{kEdgeSunken, platform::SystemColour::Highlight}, {kEdgeRaised, platform::SystemColour::ButtonFace}};
  for (const Case& c : cases) {
    Surface bar(40, 12, 24, 7);
    PaintRoundEdge(bar.dc(), {0, 0, 40, 12}, 0xFFFFFFFFu, c.style, 4, 4);
    const Colour system = platform::system_colour(c.colour);
    EXPECT_EQ(bar.at(20, 5), system) << c.style;
    EXPECT_EQ(bar.at(20, 0), c.style == kEdgeSunken ? DarkShadowColor(system) : HighlightColor(system)) << c.style;
  }
  // 2^24 - 1 is a colour (white), not the "no colour" value.
  Surface white(40, 12, 24, 7);
  PaintRoundEdge(white.dc(), {0, 0, 40, 12}, 0xFFFFFF, kEdgeRaised, 4, 4);
  EXPECT_EQ(white.at(20, 5), rgb(255, 255, 255));
}

TEST(FillRoundRect, SolidWithoutOutline) {
  Surface s(20, 20, 24, 7);
  EXPECT_EQ(FillRoundRect(s.dc(), {2, 2, 18, 18}, rgb(10, 20, 30), 0, 0), 1);
  EXPECT_EQ(s.box_of(rgb(10, 20, 30)), (platform::Rect{2, 2, 17, 17}));
  EXPECT_EQ(s.count_of(rgb(10, 20, 30)), 15 * 15);
}

TEST(PaintBevelRect, FillsAndBands) {
  const Colour base = rgb(0, 128, 0), H = HighlightColor(base), D = DarkShadowColor(base);
  struct Case {
    int kind, band_w, band_h;
    platform::Rect rect;
    Colour left, top, right, bottom, centre;
  } cases[] = {
      {'D', 2, 2, {0, 0, 20, 20}, D, D, H, H, base},
      {'U', 2, 2, {0, 0, 20, 20}, H, H, D, D, base},
      {'U', 0, 0, {0, 0, 20, 20}, base, base, base, base, base},  // clearing a pane: a plain fill
      {'D', 11, 2, {0, 0, 20, 20}, base, base, base, base, base}, // narrower than two bands: only the fill
  };
  for (const Case& c : cases) {
    Surface s(20, 20, 24, 7);
    EXPECT_EQ(PaintBevelRect(s.dc(), c.rect, c.left == base ? base | 0x7F000000u : base, c.kind, c.band_w, c.band_h), 1);
    EXPECT_EQ(s.at(0, 10), c.left) << c.kind << c.band_w;
    EXPECT_EQ(s.at(10, 0), c.top) << c.kind << c.band_w;
    EXPECT_EQ(s.at(19, 10), c.right) << c.kind << c.band_w;
    EXPECT_EQ(s.at(10, 19), c.bottom) << c.kind << c.band_w;
    EXPECT_EQ(s.at(10, 10), c.centre) << c.kind << c.band_w;
  }
}

// A band taller than half the height shrinks to |height| / 2 - 1.
TEST(PaintBevelRect, TallBandsShrink) {
  const Colour base = rgb(200, 100, 0);
  Surface s(20, 10, 24, 7);
  PaintBevelRect(s.dc(), {0, 0, 20, 10}, base, 'D', 2, 8);
  EXPECT_EQ(s.at(10, 3), DarkShadowColor(base));   // inside the 4-pixel top band
  EXPECT_EQ(s.at(10, 4), base);
  EXPECT_EQ(s.at(10, 6), HighlightColor(base));    // inside the bottom band
}

}  // namespace
}  // namespace orvik
