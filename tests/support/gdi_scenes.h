// Drawings made with GDI calls themselves, for fixtures that hold records
// our recorder does not write: ellipses, lines and Béziers, wide pens,
// arcs, chords and pies, mapping modes, world transforms, saved states,
// clipping, banded and unscaled bitmaps, masked and parallelogram blits,
// gradients, closed paths and the stretch modes.
#pragma once

#include <vector>

#include "support/emf_scenes.h"

namespace orvik::testing {

struct GdiScene {
  const char* name;
  void (*draw)(void* hdc);  // an HDC; void* keeps this header portable
  // Wine's player does not draw MaskBlt and PlgBlt records (it leaves the
  // first out and fills the second's box black), though its recorder
  // writes them as Windows does: GDI's pixels of such a scene come from
  // drawing it directly.
  bool drawn_directly = false;
};

// Defined only in the Windows build; the Linux suite needs the names.
const std::vector<GdiScene>& gdi_scenes();
inline const char* const kGdiSceneNames[] = {"lines", "mapped", "arcs", "shapes", "depths", "blended",
                                             "dibits", "masked", "parallelograms", "gradients", "closed_paths",
                                             "wide_pens", "halftone", "reduced"};

// Drawings recorded by GDI as WMF files, each on its frame in logical
// units: the window a program sets before it plays the file into a
// rectangle. Scenes that set no window themselves need the frame from a
// placeable header.
struct WmfScene {
  const char* name;
  platform::Rect frame;  // left, top, then width and height as right, bottom
  bool sets_window;
  // Text: GDI's fonts are not ours, so only where each colour's ink lies
  // is held against GDI's picture.
  bool ink_boxes_only = false;
};
inline const WmfScene kGdiWmfScenes[] = {{"wmf_shapes", {0, 0, 64, 48}, false},
                                         {"wmf_slots", {0, 0, 64, 48}, true},
                                         {"wmf_mapped", {-20, -10, 128, 96}, true},
                                         {"wmf_bitmaps", {0, 0, 64, 48}, true},
                                         {"wmf_patterns", {0, 0, 64, 48}, true},
                                         {"wmf_text", {0, 0, 64, 48}, true, true}};
// The drawings of kGdiWmfScenes, in that order; Windows build only.
const std::vector<void (*)(void* hdc)>& gdi_wmf_drawings();

}  // namespace orvik::testing
