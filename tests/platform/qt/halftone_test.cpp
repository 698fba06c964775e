// The Linux backend's halftoning stretch is a true area average. (Wine's
// GDI does not average, so this is held on the Qt backend only.)
#include <gtest/gtest.h>

#include "draw/memory_dc.h"
#include "support/surface_pixels.h"

namespace orvik {
namespace {

using testing::Surface;

// A reduction by four averages: a surface of alternating black and white
// columns becomes mid grey, where dropping pixels would keep one of them.
TEST(MemoryDC, DrawReducesByAveraging) {
  Memory_DC source;
  ASSERT_TRUE(source.CreateSurface({80, 56}, 24));
  for (int y = 0; y < 56; ++y)
    for (int x = 0; x < 80; ++x)
      for (int c = 0; c < 3; ++c) source.Bits()[y * 240 + x * 3 + c] = (x % 2) ? 255 : 0;
  Surface target(20, 14);
  ASSERT_TRUE(source.Draw(target.dc(), {0, 0, 20, 14}, platform::kSrcCopy));
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_TRUE(testing::colours_near(target.at(x, y), platform::rgb(128, 128, 128), 8)) << x << "," << y;
}
}  // namespace
}  // namespace orvik
