// Drawings made with GDI calls themselves, for fixtures that hold records
// our recorder does not write: ellipses, lines and Béziers, wide pens,
// arcs, chords and pies, mapping modes, world transforms, saved states and
// clipping.
#pragma once

#include <vector>

#include "support/emf_scenes.h"

namespace orvik::testing {

struct GdiScene {
  const char* name;
  void (*draw)(void* hdc);  // an HDC; void* keeps this header portable
};

// Defined only in the Windows build; the Linux suite needs the names.
const std::vector<GdiScene>& gdi_scenes();
inline const char* const kGdiSceneNames[] = {"lines", "mapped", "arcs", "shapes", "depths", "blended"};

}  // namespace orvik::testing
