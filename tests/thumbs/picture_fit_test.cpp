/*
 * Checks the rectangle that a picture gets when it is scaled to a box and centred there, one table
 * row per case.
 */
#include "thumbs/picture_fit.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

using platform::Point;
using platform::Rect;
using platform::Size;

// In the row with an origin, a 200 by 200 picture in a 100 by 50 box becomes 50 by 50. The left
// edge is 10 + (100 − 50) / 2 = 35 and the top stays at 20, giving {35, 20, 85, 70}.
TEST(PictureFit, KeepsAspectFillsOneAxisAndCentresTheOther) {
  struct Case {
    const char* name;
    Point origin;
    Size box;
    Size picture;
    Rect expected;
  } cases[] = {
      {"wide picture", {0, 0}, {512, 512}, {1024, 512}, {0, 128, 512, 384}},
      {"tall picture", {0, 0}, {512, 512}, {256, 512}, {128, 0, 384, 512}},
      {"square grows", {0, 0}, {512, 512}, {32, 32}, {0, 0, 512, 512}},
      // 512 / 48 × 32 = 341.33, truncated; (512 − 341) / 2 = 85.5, truncated.
      {"height truncated", {0, 0}, {512, 512}, {48, 32}, {0, 85, 512, 426}},
      {"origin carried", {10, 20}, {100, 50}, {200, 200}, {35, 20, 85, 70}},
      {"sliver keeps one pixel", {0, 0}, {512, 512}, {3, 1000}, {255, 0, 256, 512}},
      // Products of these sides pass 2^31.
      {"huge sides", {0, 0}, {60000, 60000}, {50000, 40000}, {0, 6000, 60000, 54000}},
  };
  for (const Case& c : cases) EXPECT_EQ(fit_centred(c.origin, c.box, c.picture), c.expected) << c.name;
}

}  // namespace
}  // namespace orvik
