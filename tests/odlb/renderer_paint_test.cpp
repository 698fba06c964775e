// What the two renderers paint, read back from a surface of the build's own
// backend (GDI on Windows, Qt on Linux) used as the row's context.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/main_dialog.h"
#include "draw/memory_dc.h"
#include "odlb/odlb_item_renderer.h"
#include "platform/metafile.h"
#include "support/surface_pixels.h"
#include "support/temp_folder.h"
#include "support/ui_driver.h"

namespace orvik {
namespace {

using platform::Colour;
using platform::Rect;
using platform::SystemColour;
using testing::Surface;

// The grey that the last Surface argument, 77, leaves in every pixel; a pixel still of this colour
// was not painted.
constexpr Colour kUntouched = platform::rgb(77, 77, 77);
constexpr Colour kBlack = platform::rgb(0, 0, 0);
constexpr Colour kRed = platform::rgb(255, 0, 0);
constexpr Colour kBlue = platform::rgb(0, 0, 255);
// Text is smoothed at its edges; its core pixels are the text colour.
constexpr int kTextTolerance = 40;

Colour system(SystemColour which) { return platform::system_colour(which); }

// The right and bottom edges are exclusive: {158, 0, 160, 18} covers columns 158 and 159, or 36
// pixels. Each match adds 1, and the default tolerance of 0 asks for the exact colour.
std::int32_t count_in(const Surface& s, const Rect& r, Colour colour, int tolerance = 0) {
  std::int32_t count = 0;
  for (std::int32_t y = r.top; y < r.bottom; ++y)
    for (std::int32_t x = r.left; x < r.right; ++x) count += testing::colours_near(s.at(x, y), colour, tolerance);
  return count;
}

// The request only points at the surface's context, so the surface has to outlive the request.
platform::DrawItemRequest request_for(Surface& target, const Rect& rect, int item, std::uint32_t state) {
  platform::DrawItemRequest request;
  request.item_id = item;
  request.state = state;
  request.dc = &target.dc();
  request.rect = rect;
  return request;
}

// A 200 × 140 picture: red left half, blue right half, a thin black line
// across the middle that only an oversampled surface keeps as a soft line.
std::string record_halves(const testing::TempFolder& folder) {
  const std::string path = folder.at("halves.emf");
  const auto recording = platform::create_metafile_recording(path);
  if (!recording) return {};
  recording->context().fill_rect({0, 0, 100, 140}, kRed);
  recording->context().fill_rect({100, 0, 200, 140}, kBlue);
  // Drawn last, over both halves. Its 2 units of 140 come to 0.8 of a row on a surface 56 high but
  // only 0.2 on one 14 high, which is what makes the two sizes give different pixels.
  recording->context().fill_rect({0, 68, 200, 70}, kBlack);
  // The path is handed out only when closing succeeded; an empty string tells the caller that
  // there is no picture to draw.
  return recording->close() ? path : std::string();
}

TEST(ItemRendererPaint, RowBackgroundAndLabelColourFollowTheSelection) {
  // A label wider than its rectangle: an opaque box behind it would cover
  // nearly all of the label's rectangle.
  const std::string label(40, 'M');
  struct Case {
    const char* name;
    std::uint32_t state;
    SystemColour background;
    Colour label;
  } cases[] = {
      {"selected", platform::kStateSelected, SystemColour::Highlight, system(SystemColour::HighlightText)},
      {"selected with focus", platform::kStateSelected | platform::kStateFocus, SystemColour::Highlight,
       system(SystemColour::HighlightText)},
      {"unselected: the context's own text colour", 0, SystemColour::Window, kBlack},
      {"focus only, as unselected", platform::kStateFocus, SystemColour::Window, kBlack},
  };
  // The checks below tell colours apart by value, so they mean something only if the system's
  // colours differ by more than the tolerance of 40 used for text.
  ASSERT_FALSE(testing::colours_near(system(SystemColour::HighlightText), system(SystemColour::Highlight), 64));
  ASSERT_FALSE(testing::colours_near(system(SystemColour::HighlightText), kBlack, 64));
  for (const Case& c : cases) {
    ODLB_ItemRenderer renderer;
    renderer.SetRowHeight(20);
    renderer.AddRow("/items/a", label, "");
    Surface target(160, 18, 24, 77);
    // Black is the context's own colour: an unselected label must take it, and a selected one must
    // not show it.
    target.dc().set_text_colour(kBlack);
    // Starting out opaque makes a renderer that does not switch the mode itself paint a box behind
    // the label, which the background count below would catch.
    target.dc().set_background_mode(platform::BackgroundMode::Opaque);
    platform::DrawItemRequest request = request_for(target, {0, 0, 160, 18}, 0, c.state);
    EXPECT_EQ(renderer.DrawItem(request), 1) << c.name;

    const Colour background = system(c.background);
    // The square (no thumbnail) and the margins keep the row background.
    EXPECT_EQ(count_in(target, {0, 0, 24, 18}, background), 24 * 18) << c.name;
    EXPECT_EQ(count_in(target, {0, 0, 160, 1}, background), 160) << c.name;
    EXPECT_EQ(count_in(target, {0, 17, 160, 18}, background), 160) << c.name;
    EXPECT_EQ(count_in(target, {158, 0, 160, 18}, background), 2 * 18) << c.name;

    const Rect label_rect{24, 1, 158, 17};
    EXPECT_GT(count_in(target, label_rect, c.label, kTextTolerance), 20) << c.name << ": the label is drawn";
    // The rectangle is 134 by 16, or 2144 pixels, so more than 714 of them must still show the row
    // background between the strokes.
    EXPECT_GT(count_in(target, label_rect, background), label_rect.width() * label_rect.height() / 3)
        << c.name << ": no box behind the label";
    if (c.label != kBlack) {
      EXPECT_EQ(count_in(target, label_rect, kBlack, kTextTolerance), 0) << c.name;
    }

    // The context's own colour and mode are back for whatever it draws next.
    EXPECT_EQ(target.dc().set_text_colour(kBlack), kBlack) << c.name;
    // Both setters return the value they replace, so setting the same value again reads back what
    // DrawItem left behind.
    EXPECT_EQ(target.dc().set_background_mode(platform::BackgroundMode::Opaque), platform::BackgroundMode::Opaque)
        << c.name;
  }
}

TEST(ItemRendererPaint, RowsOutsideTheStorePaintOnlyTheBackground) {
  ODLB_ItemRenderer renderer;
  renderer.AddRow("/items/a", "a", "");
  // The store's only row is 0, so these are an index below it, the first one past the end and one
  // well past it.
  for (const int item : {-1, 1, 7}) {
    for (const std::uint32_t state : {0u, platform::kStateSelected}) {
      Surface target(60, 20, 24, 77);
      platform::DrawItemRequest request = request_for(target, {0, 0, 60, 20}, item, state);
      EXPECT_EQ(renderer.DrawItem(request), 1) << "row " << item;
      const Colour background = system(state != 0 ? SystemColour::Highlight : SystemColour::Window);
      // Every one of the 1200 pixels must be background: neither a label nor a thumbnail may come
      // from a row that does not exist.
      EXPECT_EQ(target.count_of(background), 60 * 20) << "row " << item << ", state " << state;
    }
  }
}

TEST(ItemRendererPaint, ThumbnailIsTheOversampledSurfaceScaledIntoTheSquare) {
  testing::TempFolder folder;
  const std::string thumb = record_halves(folder);
  ASSERT_FALSE(thumb.empty());
  ODLB_ItemRenderer renderer;
  renderer.SetRowHeight(20);
  // The label is empty so that nothing but the picture can change pixels, and all those outside
  // the square can be held to the window colour.
  renderer.AddRow("/items/halves", "", thumb);
  // Content 14 high: a 20 × 14 square at 2,1, from an 80 × 56 surface.
  Surface target(60, 16, 24, 77);
  platform::DrawItemRequest request = request_for(target, {0, 0, 60, 16}, 0, 0);
  ASSERT_EQ(renderer.DrawItem(request), 1);

  const Colour window = system(SystemColour::Window);
  std::int32_t pictured = 0;
  for (std::int32_t y = 0; y < 16; ++y)
    for (std::int32_t x = 0; x < 60; ++x) {
      // Columns 2 to 21 and rows 1 to 14, the 280 pixels of the square. The 200 by 140 picture has
      // the same 10:7 shape, so it fills the square without margins.
      const bool in_square = x >= 2 && x < 22 && y >= 1 && y < 15;
      if (!in_square) {
        EXPECT_EQ(target.at(x, y), window) << x << "," << y;
      }
      pictured += in_square && target.at(x, y) != window;
    }
  EXPECT_EQ(pictured, 20 * 14) << "the picture fills the whole square";
  // Both points keep clear of the seam between the halves, at column 12, and of the black line
  // near row 8, where scaling mixes colours.
  EXPECT_TRUE(testing::colours_near(target.at(5, 4), kRed, 16));
  EXPECT_TRUE(testing::colours_near(target.at(18, 11), kBlue, 16));

  // Pixel for pixel what the surface of four times the square's size gives;
  // a surface of the square's own size gives other pixels.
  auto through_surface = [&](platform::Size size) {
    // Repeats the steps by hand: the metafile is played onto a surface of the given size, which is
    // then drawn into 20 by 14. Only the size differs between the two calls, so a difference
    // between their results comes from the oversampling.
    Memory_DC surface;
    EXPECT_TRUE(surface.CreateSurface(size, 24));
    surface.FillBytes(224);
    PlayMetafileFit(*surface.SurfaceDC(), thumb, {0, 0, size.width, size.height});
    auto square = std::make_unique<Surface>(20, 14);
    surface.Draw(square->dc(), {0, 0, 20, 14}, platform::kSrcCopy);
    return square;
  };
  const auto oversampled = through_surface({80, 56});
  const auto direct = through_surface({20, 14});
  std::int32_t same = 0, same_as_direct = 0;
  for (std::int32_t y = 0; y < 14; ++y)
    for (std::int32_t x = 0; x < 20; ++x) {
      // The square starts at 2,1 in the row, while the hand-made one starts at 0,0, hence the
      // shift.
      same += target.at(2 + x, 1 + y) == oversampled->at(x, y);
      same_as_direct += target.at(2 + x, 1 + y) == direct->at(x, y);
    }
  EXPECT_EQ(same, 20 * 14);
  EXPECT_LT(same_as_direct, 20 * 14);
}

TEST(ItemRendererPaint, DrawRowsWithoutRowsPaintsOnlyTheEdge) {
  ODLB_ItemRenderer renderer;
  Surface target(60, 40, 24, 77);
  EXPECT_EQ(renderer.DrawRows(target.dc(), {0, 0, 60, 40}), 1);
  // The edge takes 2 pixels on each side, which leaves 56 by 36 of the 60 by 40 surface.
  EXPECT_EQ(count_in(target, {2, 2, 58, 38}, kUntouched), 56 * 36) << "inside the edge nothing is painted";
  // Asks only that some pixel changed, as the look of the edge is left to the platform.
  EXPECT_LT(count_in(target, {0, 0, 60, 2}, kUntouched), 60 * 2) << "the edge is drawn";
  EXPECT_LT(count_in(target, {0, 0, 2, 40}, kUntouched), 2 * 40);

  // With rows, their labels are stacked a row height apart inside the edge,
  // each 2 pixels right of its square.
  renderer.SetRowHeight(18);
  renderer.AddRow("/items/a", std::string(8, 'M'), "");
  renderer.AddRow("/items/b", std::string(8, 'M'), "");
  Surface with_rows(60, 40, 24, 77);
  with_rows.dc().set_text_colour(kBlack);
  EXPECT_EQ(renderer.DrawRows(with_rows.dc(), {0, 0, 60, 40}), 1);
  // Columns 2 to 19 belong to the squares, as wide as the row height of 18, and no label may reach
  // into them.
  EXPECT_EQ(count_in(with_rows, {2, 2, 20, 38}, kBlack, kTextTolerance), 0);
  EXPECT_GT(count_in(with_rows, {20, 2, 58, 18}, kBlack, kTextTolerance), 0);
  EXPECT_GT(count_in(with_rows, {20, 18, 58, 36}, kBlack, kTextTolerance), 0);
}

// The frame of a base-renderer row: its colour and width by state.
TEST(BaseRendererPaint, FrameColourAndWidthFollowTheState) {
  // Selected or disabled picks the frame's colour, and focus adds one pixel to its width, from 2
  // to 3, whichever colour was picked.
  struct Case {
    const char* name;
    std::uint32_t state;
    SystemColour frame;
    int width;
  } cases[] = {
      {"selected", platform::kStateSelected, SystemColour::Highlight, 2},
      {"selected with focus", platform::kStateSelected | platform::kStateFocus, SystemColour::Highlight, 3},
      {"disabled", platform::kStateDisabled, SystemColour::Light3D, 2},
      {"disabled with focus", platform::kStateDisabled | platform::kStateFocus, SystemColour::Light3D, 3},
      // Window-coloured, three pixels wide: it looks like no frame at all.
      {"focus without selection", platform::kStateFocus, SystemColour::Window, 3},
      {"plain", 0, SystemColour::Window, 2},
  };
  // If a frame colour equalled the window colour, the loop below could not tell where the frame
  // ends.
  ASSERT_NE(system(SystemColour::Highlight), system(SystemColour::Window));
  ASSERT_NE(system(SystemColour::Light3D), system(SystemColour::Window));
  const Colour window = system(SystemColour::Window);
  for (const Case& c : cases) {
    ODLB_Renderer renderer;
    Surface target(40, 24, 24, 77);
    // Row 1 is past the base renderer's one row: the frame without content.
    platform::DrawItemRequest request = request_for(target, {0, 0, 40, 24}, 1, c.state);
    // The answer is 0 because the row has no content, although its frame and cell are still
    // painted.
    EXPECT_EQ(renderer.DrawItem(request), 0) << c.name;
    const Colour frame = system(c.frame);
    // Walks inwards from the middle of each side, away from the corners. With a width of 3, depths
    // 0 to 2 must be frame and depths 3 to 11 window. The top and bottom walks together cover the
    // full height of 24.
    for (int d = 0; d < 12; ++d) {
      const Colour expected = d < c.width ? frame : window;
      EXPECT_EQ(target.at(20, d), expected) << c.name << ", top, " << d;
      EXPECT_EQ(target.at(20, 23 - d), expected) << c.name << ", bottom, " << d;
      EXPECT_EQ(target.at(d, 12), expected) << c.name << ", left, " << d;
      EXPECT_EQ(target.at(39 - d, 12), expected) << c.name << ", right, " << d;
    }
    // The walks miss the corners, so for a frame in the window colour the whole surface is counted
    // as well.
    if (c.frame == SystemColour::Window) {
      EXPECT_EQ(target.count_of(window), 40 * 24) << c.name;
    }
  }
}

TEST(BaseRendererPaint, ContentIsDrawnInTheUnselectedColourOrTheContextsOwn) {
  struct Case {
    std::uint32_t state;
    // The context is set to red below, so black in the plain row comes from the renderer and red
    // in the selected row from the context.
    Colour text;
  } cases[] = {{0, kBlack}, {platform::kStateSelected, kRed}};
  for (const Case& c : cases) {
    ODLB_Renderer renderer;
    Surface target(200, 24, 24, 77);
    target.dc().set_text_colour(kRed);
    target.dc().set_background_mode(platform::BackgroundMode::Transparent);
    platform::DrawItemRequest request = request_for(target, {0, 0, 200, 24}, 0, c.state);
    EXPECT_EQ(renderer.DrawItem(request), 1) << c.state;
    // The counted area starts 5 pixels in from the sides and 4 from the top and bottom, so no
    // pixel of the 2-pixel frame is taken for text.
    EXPECT_GT(count_in(target, {5, 4, 195, 20}, c.text, kTextTolerance), 20) << c.state;
    const Colour other = c.text == kRed ? kBlack : kRed;
    EXPECT_EQ(count_in(target, {5, 4, 195, 20}, other, kTextTolerance), 0) << c.state;
    EXPECT_EQ(target.dc().set_text_colour(kRed), kRed) << "the context's colour is put back";
  }
}

TEST(BaseRendererPaint, RowCutOffByTheListsClientAreaHasNoFrameOnThatSide) {
  MainDialog dialog;
  testing::when_shown([&] {
    ODLB_Renderer renderer;
    // With a list attached, the renderer cuts rows at that list's client area; the tests above
    // attach none and get the whole frame.
    renderer.AttachList(&dialog.ItemList());
    Rect client;
    ASSERT_TRUE(dialog.ItemList().GetClientRect(client));
    // The row ends at column 50, so a client area wider than 60 leaves the bottom as the only side
    // that is cut.
    ASSERT_GT(client.right, 60);
    const Colour frame = system(SystemColour::Highlight), window = system(SystemColour::Window);
    // The surface goes on for 20 rows below the client area, so painting past the cut has
    // somewhere to show.
    Surface target(60, client.bottom + 20, 24, 77);

    // Six rows of the row's twenty are inside the list.
    const std::int32_t top = client.bottom - 6;
    // With a client bottom of 200 the row would span 194 to 213 and show only 194 to 199. Item 1
    // has no content, so the cell stays plain inside its frame.
    platform::DrawItemRequest cut = request_for(target, {0, top, 50, top + 20}, 1, platform::kStateSelected);
    EXPECT_EQ(renderer.DrawItem(cut), 0);
    for (std::int32_t y = top; y < client.bottom; ++y) {
      // The first two visible rows are the top frame. The other four must be window colour in the
      // middle, as a bottom frame would show in the last two.
      const bool top_frame = y < top + 2;
      EXPECT_EQ(target.at(0, y), frame) << y;
      EXPECT_EQ(target.at(49, y), frame) << y;
      EXPECT_EQ(target.at(25, y), top_frame ? frame : window) << y << ": the cell reaches the cut";
    }
    EXPECT_EQ(count_in(target, {0, client.bottom, 60, client.bottom + 20}, kUntouched), 60 * 20)
        << "nothing below the list";

    // A row wholly outside paints nothing.
    Surface outside(60, client.bottom + 40, 24, 77);
    // Item 0 does have content, unlike the row above, so the 0 and the untouched surface come from
    // its position alone.
    platform::DrawItemRequest below =
        request_for(outside, {0, client.bottom + 5, 50, client.bottom + 25}, 0, platform::kStateSelected);
    EXPECT_EQ(renderer.DrawItem(below), 0);
    EXPECT_EQ(outside.count_of(kUntouched), 60 * (client.bottom + 40));
    dialog.EndDialog(platform::kIdCancel);
  });
  // The checks above run while the dialog is shown by this call, and their EndDialog lets it
  // return.
  dialog.DoModal();
}

}  // namespace
}  // namespace orvik
