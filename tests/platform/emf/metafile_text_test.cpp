// Text through the drawing seam, drawn directly and through the build's
// own metafile recorder and player (GDI's on Windows, ours on Linux).
#include <gtest/gtest.h>

#include "platform/metafile.h"
#include "support/surface_pixels.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using platform::Rect;
using testing::Surface;

// Draws one fixed label and judges it by the box of its ink-coloured pixels instead of comparing
// whole bitmaps. The first test draws straight to a surface inside several rectangles and then
// measures text extents. The second records the label to a file, plays it back and compares its
// ink box with that of a direct drawing. Both rely on label() drawing in the very colour that
// ink() searches for.
constexpr platform::Colour kInk = platform::rgb(0, 0, 160);

void label(platform::DrawingContext& dc, const Rect& rect) {
  dc.fill_rect({0, 0, 120, 40}, platform::rgb(255, 255, 255));
  platform::SelectedObject font(dc, platform::FontStyle{"", -16, 400, false});
  dc.set_text_colour(kInk);
  dc.set_background_mode(platform::BackgroundMode::Transparent);
  dc.draw_text(rect, "Orvik 1234", platform::kTextSingleLine | platform::kTextVCentre);
}

std::optional<Rect> ink(const Surface& s) { return s.box_of(kInk, 90); }

TEST(SeamText, DrawTextCentresVerticallyAndClips) {
  // The second rectangle moves the expected middle from 20 to (10 + 40) / 2 = 25, so centring must
  // follow the rectangle and not the surface. The third is only 30 wide, which makes the
  // right-edge check bear on clipping.
  struct Case {
    Rect rect;
  } cases[] = {{{4, 0, 116, 40}}, {{4, 10, 116, 40}}, {{10, 0, 40, 40}}};
  for (const Case& c : cases) {
    Surface s(120, 40);
    label(s.dc(), c.rect);
    const std::optional<Rect> box = ink(s);
    ASSERT_TRUE(box.has_value()) << c.rect.left << "," << c.rect.top;
    EXPECT_GE(box->left, c.rect.left);
    EXPECT_LE(box->right, c.rect.right);
    EXPECT_GE(box->top, c.rect.top);
    // Glyphs sit around the middle of the rectangle.
    const int middle = (c.rect.top + c.rect.bottom) / 2, ink_middle = (box->top + box->bottom) / 2;
    EXPECT_NEAR(ink_middle, middle, 4) << c.rect.top;
    EXPECT_GE(box->height(), 8);
  }
  // The extent grows with the text and has the line's height.
  Surface s(10, 10);
  platform::SelectedObject font(s.dc(), platform::FontStyle{"", -16, 400, false});
  const platform::Size short_text = s.dc().text_extent("Or"), long_text = s.dc().text_extent("Orvik 1234");
  EXPECT_GT(long_text.width, short_text.width);
  EXPECT_GE(short_text.height, 16);
  EXPECT_LE(short_text.height, 24);
}

TEST(SeamText, RecordedTextPlaysWhereItWasDrawn) {
  testing::TempFolder tmp;
  const std::string path = tmp.at("label.emf");
  {
    // The recording goes out of scope with this block, before the path is opened for playing.
    const auto recording = platform::create_metafile_recording(path);
    ASSERT_NE(recording, nullptr);
    label(recording->context(), {4, 0, 116, 40});
  }
  Surface direct(120, 40), played(120, 40);
  label(direct.dc(), {4, 0, 116, 40});
  const auto metafile = platform::open_enh_metafile(path);
  ASSERT_NE(metafile, nullptr);
  // The target has the size of the surface label() fills, so the ink boxes compare without
  // scaling.
  ASSERT_TRUE(metafile->play(played.dc(), {0, 0, 120, 40}));
  const std::optional<Rect> a = ink(direct), b = ink(played);
  ASSERT_TRUE(a.has_value());
  ASSERT_TRUE(b.has_value());
  EXPECT_NEAR(a->left, b->left, 2);
  EXPECT_NEAR(a->top, b->top, 2);
  EXPECT_NEAR(a->right, b->right, 3);
  EXPECT_NEAR(a->bottom, b->bottom, 2);
}

}  // namespace
}  // namespace orvik
