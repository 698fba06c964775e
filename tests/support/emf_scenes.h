// Small drawings made through the drawing seam, so that one scene can be
// drawn directly, recorded by GDI or by our recorder, and played back by
// either player, and the pixels compared. All are 64 × 48 pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/drawing.h"
#include "support/surface_pixels.h"

namespace orvik::testing {

inline constexpr platform::Size kSceneSize{64, 48};

struct Scene {
  const char* name;
  void (*draw)(platform::DrawingContext& dc);
};

// Filled shapes with pens and brushes; bitmaps of 1 to 32 bits with
// palettes, copied pixel for pixel; a bitmap enlarged four times; a
// premultiplied 32-bit picture blended over a background.
const std::vector<Scene>& portable_scenes();

// How many pixels differ by more than `tolerance` in some channel.
std::int32_t differing_pixels(const Surface& a, const Surface& b, int tolerance);
// How many pixels of either surface have no pixel within `tolerance` in
// the other within `reach` pixels: differences of where an edge falls are
// forgiven, wrong colours and misplaced shapes are not. (Wine's playback
// draws shapes up to a pixel larger than its direct drawing does.)
std::int32_t unmatched_pixels(const Surface& a, const Surface& b, int tolerance, int reach);

// A 24-bit BMP file of a surface, and a surface read back from one.
bool write_bmp(const Surface& surface, const std::string& path);
bool read_bmp_into(const std::string& path, Surface& surface);

}  // namespace orvik::testing
