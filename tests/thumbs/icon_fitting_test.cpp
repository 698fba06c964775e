/*
 * Checks where an icon lands in a box and what the call answers, through a fake icon that is never
 * really drawn. Each table row builds a new fake, passes it with the box corners and the two
 * flags, and compares the one rectangle it was handed with the expected one. A second test covers
 * a missing icon and one that refuses to draw.
 */
#include "thumbs/icon_fitting.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/emf/recorder.h"

namespace orvik {
namespace {

using platform::Rect;
using platform::Size;

// Stands in for the desktop's icon: reports a size and writes down where it
// was asked to draw.
class FakeIcon final : public platform::ShellIcon {
 public:
  FakeIcon(Size size, bool draws) : size_(size), draws_(draws) {}
  Size colour_size() const override { return size_; }
  bool draw(platform::DrawingContext&, const Rect& dest) override {
    drawn.push_back(dest);
    // The rectangle is stored before the answer is given, so a refused draw still leaves its trace
    // and can be told from a draw that was not tried.
    return draws_;
  }
  std::vector<Rect> drawn;

 private:
  const Size size_;
  const bool draws_;
};

TEST(DrawIconFitted, PlacesTheIconAsTheBoxAndFlagsSay) {
  struct Case {
    const char* name;
    Size icon;
    Rect box;  // x1, y1, x2, y2
    bool stretch, fill;
    // For the 48 by 32 icon in the 512 box, the height is 512 / 48 × 32, cut to 341, and the top
    // is (512 − 341) / 2, cut to 85, so the bottom is 426.
    Rect expected;
  } cases[] = {
      {"square stretched to the box", {32, 32}, {0, 0, 512, 512}, true, false, {0, 0, 512, 512}},
      {"wide fitted and centred", {48, 32}, {0, 0, 512, 512}, true, false, {0, 85, 512, 426}},
      {"corners in any order", {48, 32}, {512, 512, 0, 0}, true, false, {0, 85, 512, 426}},
      {"stretch and fill cover the box", {48, 32}, {0, 0, 512, 512}, true, true, {0, 0, 512, 512}},
      {"own size centred without stretch", {32, 32}, {0, 0, 512, 512}, false, false, {240, 240, 272, 272}},
      {"too large without stretch is fitted", {600, 300}, {0, 0, 512, 512}, false, false, {0, 128, 512, 384}},
      {"empty box takes the icon's size", {48, 32}, {7, 9, 7, 9}, true, false, {7, 9, 55, 41}},
      {"fill with an empty box is not exact", {48, 32}, {0, 0, 0, 512}, true, true, {0, 240, 48, 272}},
      {"no colour bitmap: own size at top left", {0, 0}, {0, 0, 512, 512}, true, false, {0, 0, 0, 0}},
  };
  platform::emf::Recorder dc;
  for (const Case& c : cases) {
    FakeIcon icon(c.icon, true);
    EXPECT_TRUE(DrawIconFitted(dc, c.box.left, c.box.top, c.box.right, c.box.bottom, &icon, c.stretch, c.fill))
        << c.name;
    // Comparing the whole list also fails on a second draw.
    EXPECT_EQ(icon.drawn, std::vector<Rect>{c.expected}) << c.name;
  }
}

TEST(DrawIconFitted, AnswersWhetherTheIconWasDrawn) {
  platform::emf::Recorder dc;
  EXPECT_FALSE(DrawIconFitted(dc, 0, 0, 512, 512, nullptr, true, false));
  FakeIcon refusing({32, 32}, false);
  EXPECT_FALSE(DrawIconFitted(dc, 0, 0, 512, 512, &refusing, true, false));
  EXPECT_EQ(refusing.drawn.size(), 1u);
}

}  // namespace
}  // namespace orvik
