// The player's reading of records, seen through a canvas that logs what it
// is asked to draw: mapping, transforms, objects, clipping, paths, bitmaps
// and text, and where it stops on broken input.
#include "platform/emf/player.h"

#include <gtest/gtest.h>

#include "platform/emf/resample.h"
#include "support/emf_test_files.h"

namespace orvik {
namespace {

using namespace platform::emf;
using testing::CanvasCall;
using testing::LoggingCanvas;
using testing::emf_file;
using testing::record;
using Kind = CanvasCall::Kind;

// A stock object's index as the signed field the record builder takes.
constexpr std::int32_t stock(std::uint32_t object) { return static_cast<std::int32_t>(kStockObjectFlag | object); }

// Writes the matrix as six 32-bit floats in the order m11, m12, m21, m22, dx, dy. The mode word
// belongs only to kModifyWorldTransform: 1 resets to the identity, 2 applies the new matrix before
// the current one, 3 after it.
RecordBuilder xform_record(std::uint32_t type, Transform t, std::optional<std::uint32_t> mode = std::nullopt) {
  RecordBuilder r(type);
  r.f32(static_cast<float>(t.m11)).f32(static_cast<float>(t.m12)).f32(static_cast<float>(t.m21));
  r.f32(static_cast<float>(t.m22)).f32(static_cast<float>(t.dx)).f32(static_cast<float>(t.dy));
  if (mode) r.u32(*mode);
  return r;
}

// The device corners of the fill of the first rectangle drawn.
std::pair<PointF, PointF> first_fill_box(const LoggingCanvas& canvas) {
  const std::vector<CanvasCall> fills = canvas.of(Kind::Fill);
  // No expected box has a corner at (-1, -1), so a picture that fills nothing fails the comparison
  // instead of reading past the end. Point 2 is the corner opposite point 0, hence the need for
  // three points.
  if (fills.empty() || fills[0].points.size() < 3) return {{-1, -1}, {-1, -1}};
  return {fills[0].points[0], fills[0].points[2]};
}

struct MappingCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can capture nothing; each call builds
  // its records anew.
  std::vector<RecordBuilder> (*setup)();
  platform::Rect logical;
  PointF low, high;  // device corners of the fill (outline box)
};

// The target has the size of the picture, so a case's numbers come from its setup records alone. A
// filled rectangle leaves out its right and bottom pixel: logical 10 to 20 in text mode covers
// device 10 to 19.
TEST(EmfPlayer, MappingAndTransforms) {
  const MappingCase cases[] = {
      {"text mode", [] { return std::vector<RecordBuilder>{}; }, {10, 10, 20, 20}, {10, 10}, {19, 19}},
      {"anisotropic",
       [] {
         std::vector<RecordBuilder> r;
         // Window 1000 onto viewport 100 is a scale of 1/10, taken after the window origin is
         // subtracted: x 600 gives (600 - 500) / 10 = 10, less the last pixel 9.
         r.push_back(record(kSetMapMode, {kMapAnisotropic}));
         r.push_back(record(kSetWindowExtEx, {1000, 1000}));
         r.push_back(record(kSetViewportExtEx, {100, 100}));
         r.push_back(record(kSetWindowOrgEx, {500, 0}));
         return r;
       },
       {500, 0, 600, 100}, {0, 0}, {9, 9}},
      {"extents ignored in text mode",
       [] {
         // The mode is left at its default, so one unit stays one pixel. If the extents counted,
         // the 10 units would shrink to a single pixel.
         std::vector<RecordBuilder> r;
         r.push_back(record(kSetWindowExtEx, {1000, 1000}));
         r.push_back(record(kSetViewportExtEx, {100, 100}));
         return r;
       },
       {0, 0, 10, 10}, {0, 0}, {9, 9}},
      {"viewport origin",
       [] {
         std::vector<RecordBuilder> r;
         // The viewport origin is in device units and is added after scaling: 0 + 30 = 30 and 10 +
         // 30 - 1 = 39 across, 40 and 49 down.
         r.push_back(record(kSetViewportOrgEx, {30, 40}));
         return r;
       },
       {0, 0, 10, 10}, {30, 40}, {39, 49}},
      {"low metric, y up", [] { std::vector<RecordBuilder> r; r.push_back(record(kSetMapMode, {kMapLoMetric})); return r; },
       {0, 0, 100, -100}, {0, 0}, {37, 37}},
      {"isotropic keeps one scale",
       [] {
         std::vector<RecordBuilder> r;
         // The extents ask for 200 / 100 = 2 across and 50 / 100 = 0.5 down. The smaller scale
         // serves both axes, so 100 units become 50 pixels each way and the last one is 49.
         r.push_back(record(kSetMapMode, {kMapIsotropic}));
         r.push_back(record(kSetWindowExtEx, {100, 100}));
         r.push_back(record(kSetViewportExtEx, {200, 50}));
         return r;
       },
       {0, 0, 100, 100}, {0, 0}, {49, 49}},
      {"scaled viewport",
       [] {
         std::vector<RecordBuilder> r;
         r.push_back(record(kSetMapMode, {kMapAnisotropic}));
         // The values are numerator and denominator for x, then for y. Ten units become 10 * 3 / 1
         // = 30 pixels across and 10 * 2 / 1 = 20 down, so the last pixels are 29 and 19.
         r.push_back(record(kScaleViewportExtEx, {3, 1, 2, 1}));
         return r;
       },
       {0, 0, 10, 10}, {0, 0}, {29, 19}},
      {"world transform", [] { std::vector<RecordBuilder> r; r.push_back(xform_record(kSetWorldTransform, {2, 0, 0, 2, 5, 5})); return r; },
       {0, 0, 10, 10}, {5, 5}, {24, 24}},
      {"modify: translate then scale",
       [] {
         std::vector<RecordBuilder> r;
         r.push_back(xform_record(kSetWorldTransform, {2, 0, 0, 2, 0, 0}));
         // Mode 2 shifts first and scales the result: x 0 gives (0 + 10) * 2 = 20, and x 10 gives
         // 40, less the last pixel 39.
         r.push_back(xform_record(kModifyWorldTransform, {1, 0, 0, 1, 10, 0}, 2));
         return r;
       },
       {0, 0, 10, 10}, {20, 0}, {39, 19}},
      {"modify: scale then translate",
       [] {
         std::vector<RecordBuilder> r;
         r.push_back(xform_record(kSetWorldTransform, {2, 0, 0, 2, 0, 0}));
         // The same two matrices in the other order: mode 3 scales first, so x 0 gives 0 * 2 + 10
         // = 10 and x 10 gives 30, less the last pixel 29. Only the shift tells the two modes
         // apart.
         r.push_back(xform_record(kModifyWorldTransform, {1, 0, 0, 1, 10, 0}, 3));
         return r;
       },
       {0, 0, 10, 10}, {10, 0}, {29, 19}},
      {"modify: identity",
       [] {
         std::vector<RecordBuilder> r;
         r.push_back(xform_record(kSetWorldTransform, {2, 0, 0, 2, 7, 7}));
         // Mode 1 drops both the scale and the shift. Had the earlier transform stayed, the box
         // would run from 7 to 26 instead of 0 to 9.
         r.push_back(xform_record(kModifyWorldTransform, {}, 1));
         return r;
       },
       {0, 0, 10, 10}, {0, 0}, {9, 9}},
      {"restore undoes the transform",
       [] {
         std::vector<RecordBuilder> r;
         r.push_back(record(kSaveDC));
         r.push_back(xform_record(kSetWorldTransform, {3, 0, 0, 3, 0, 0}));
         // A negative level counts back from the latest save, so -1 undoes just that one. Without
         // the restore the box would end at 29.
         r.push_back(record(kRestoreDC, {-1}));
         return r;
       },
       {0, 0, 10, 10}, {0, 0}, {9, 9}},
      {"restore to a named level",
       [] {
         std::vector<RecordBuilder> r;
         r.push_back(record(kSaveDC));
         r.push_back(xform_record(kSetWorldTransform, {3, 0, 0, 3, 0, 0}));
         r.push_back(record(kSaveDC));
         r.push_back(xform_record(kSetWorldTransform, {5, 0, 0, 5, 0, 0}));
         // A positive level is absolute, counted from 1. Level 2 was saved while the scale was 3,
         // so the box ends at 10 * 3 - 1 = 29; level 1 would give 9, and no restore at all 49.
         r.push_back(record(kRestoreDC, {2}));
         return r;
       },
       {0, 0, 10, 10}, {0, 0}, {29, 29}},
  };
  for (const MappingCase& c : cases) {
    std::vector<RecordBuilder> records = c.setup();
    // The rectangle must come last, since a record acts only on what is drawn after it.
    records.push_back(record(kRectangle, {c.logical.left, c.logical.top, c.logical.right, c.logical.bottom}));
    LoggingCanvas canvas;
    const PlayOutcome outcome = play(emf_file(std::move(records)), canvas, {0, 0, 100, 100});
    // No case adds an end record itself, so this also relies on emf_file to close the picture.
    EXPECT_TRUE(outcome.reached_eof) << c.name;
    EXPECT_FALSE(outcome.malformed) << c.name;
    const auto [low, high] = first_fill_box(canvas);
    EXPECT_EQ(low.x, c.low.x) << c.name;
    EXPECT_EQ(low.y, c.low.y) << c.name;
    EXPECT_EQ(high.x, c.high.x) << c.name;
    EXPECT_EQ(high.y, c.high.y) << c.name;
  }
}

// The frame of a 100-pixel picture played into a 200-pixel rectangle at
// (50, 50) doubles every coordinate.
TEST(EmfPlayer, FrameMapsOntoTheTarget) {
  std::vector<RecordBuilder> records;
  records.push_back(record(kRectangle, {10, 10, 20, 20}));
  LoggingCanvas canvas;
  play(emf_file(std::move(records)), canvas, {50, 50, 250, 250});
  // Logical 10 lands on 50 + 10 * 2 = 70 and 20 on 90. The pixel left out at the right and bottom
  // is a device pixel, giving 89; leaving out a logical unit would give 88.
  const auto [low, high] = first_fill_box(canvas);
  EXPECT_EQ(low.x, 70);
  EXPECT_EQ(low.y, 70);
  EXPECT_EQ(high.x, 89);
  EXPECT_EQ(high.y, 89);
}

// The order of the records fixes the indices checked below: both plain rectangles fill and stroke,
// the ellipse adds only a stroke and the round rectangle only a fill, so each list ends with three
// entries.
TEST(EmfPlayer, ObjectsPensAndBrushes) {
  std::vector<RecordBuilder> records;
  records.push_back(record(kRectangle, {0, 0, 10, 10}));  // white brush, black pen
  // The first value is the handle that later records select by. Colours are COLORREFs with red in
  // the low byte, so 0x0000FF is red and the pen's 0xFF0000 is blue.
  records.push_back(record(kCreateBrushIndirect, {1, kBrushSolid, 0x0000FF, 0}));
  records.push_back(record(kCreatePen, {2, kPenSolid, 4, 0, 0xFF0000}));
  records.push_back(record(kSelectObject, {1}));
  records.push_back(record(kSelectObject, {2}));
  records.push_back(record(kDeleteObject, {1}));  // still selected: keeps drawing
  records.push_back(record(kRectangle, {0, 0, 10, 10}));
  records.push_back(record(kSelectObject, {stock(kNullBrush)}));
  records.push_back(record(kSelectObject, {stock(kWhitePen)}));
  records.push_back(record(kEllipse, {0, 0, 10, 10}));
  records.push_back(record(kSelectObject, {stock(kNullPen)}));
  records.push_back(record(kSelectObject, {stock(kGreyBrush)}));
  records.push_back(record(kRoundRect, {0, 0, 10, 10, 4, 4}));
  records.push_back(record(kSelectObject, {3}));  // in range but never made: ignored
  LoggingCanvas canvas;
  const PlayOutcome outcome = play(emf_file(std::move(records)), canvas, {0, 0, 100, 100});
  EXPECT_FALSE(outcome.malformed);
  const std::vector<CanvasCall> fills = canvas.of(Kind::Fill), strokes = canvas.of(Kind::Stroke);
  ASSERT_EQ(fills.size(), 3u);
  ASSERT_EQ(strokes.size(), 3u);
  EXPECT_EQ(fills[0].colour, 0xFFFFFFu);
  EXPECT_EQ(strokes[0].colour, 0u);
  // Width 0 stands for the one-pixel line of a cosmetic pen, here the stock black one.
  EXPECT_EQ(strokes[0].width, 0);
  EXPECT_EQ(fills[1].colour, 0x0000FFu);
  EXPECT_EQ(strokes[1].colour, 0xFF0000u);
  EXPECT_NEAR(strokes[1].width, 4, 0.01);  // the frame's rounding to 1/100 mm shows
  EXPECT_EQ(strokes[2].colour, 0xFFFFFFu);  // the ellipse: outline only
  EXPECT_EQ(fills[2].colour, 0x808080u);    // the round rectangle: inside only
}

TEST(EmfPlayer, LinesPolygonsAndBeziers) {
  RecordBuilder polygon16(kPolygon16);
  // After the bounds and the point count come 16-bit coordinate pairs, where the kPolyPolygon and
  // kPolyBezierTo records below carry 32-bit ones.
  polygon16.rect({0, 0, 10, 10}).u32(3).u16(0).u16(0).u16(10).u16(0).u16(0).u16(10);
  RecordBuilder poly_polygon(kPolyPolygon);
  // Two polygons, six points in all, then the point count of each polygon. The points follow as
  // one run, split by those counts.
  poly_polygon.rect({0, 0, 10, 10}).u32(2).u32(6).u32(3).u32(3);
  for (std::int32_t v : {0, 0, 5, 0, 0, 5, 10, 10, 15, 10, 10, 15}) poly_polygon.i32(v);
  RecordBuilder bezier_to(kPolyBezierTo);
  bezier_to.rect({0, 0, 10, 10}).u32(3);
  // Two control points and an end point. The start is not in the record: it is the current
  // position, which the line before it leaves at (8, 3).
  for (std::int32_t v : {10, 0, 10, 10, 0, 10}) bezier_to.i32(v);
  std::vector<RecordBuilder> records;
  records.push_back(std::move(polygon16));
  records.push_back(std::move(poly_polygon));
  records.push_back(record(kMoveToEx, {2, 3}));
  records.push_back(record(kLineTo, {8, 3}));
  records.push_back(std::move(bezier_to));
  LoggingCanvas canvas;
  play(emf_file(std::move(records)), canvas, {0, 0, 100, 100});
  const std::vector<CanvasCall> fills = canvas.of(Kind::Fill), strokes = canvas.of(Kind::Stroke);
  ASSERT_EQ(fills.size(), 2u);
  // The outline is closed without repeating its first point, so a triangle stays at three.
  EXPECT_EQ(fills[0].points.size(), 3u);
  EXPECT_EQ(fills[1].points.size(), 6u);  // both figures in one fill
  // In record order: the polygon, the poly-polygon as one stroke, the line and the curve. The move
  // draws nothing.
  ASSERT_EQ(strokes.size(), 4u);
  EXPECT_EQ(strokes[2].points.size(), 2u);  // the line from the current position
  EXPECT_EQ(strokes[2].points[0].x, 2);
  EXPECT_EQ(strokes[2].points[1].x, 8);
  ASSERT_EQ(strokes[3].points.size(), 4u);  // start at the line's end, then one cubic
  EXPECT_EQ(strokes[3].points[0].x, 8);
  EXPECT_EQ(strokes[3].points[3].y, 10);
}

TEST(EmfPlayer, PathsFillStrokeAndClip) {
  std::vector<RecordBuilder> records;
  // Between the begin and end records shapes only collect in the path; the path is painted or made
  // a clip by a later record, so the end record has to come before that one.
  records.push_back(record(kBeginPath));
  records.push_back(record(kMoveToEx, {0, 0}));
  records.push_back(record(kLineTo, {10, 0}));
  records.push_back(record(kLineTo, {10, 10}));
  records.push_back(record(kCloseFigure));
  records.push_back(record(kRectangle, {20, 20, 30, 30}));  // joins the path, draws nothing yet
  records.push_back(record(kEndPath));
  records.push_back(record(kStrokeAndFillPath, {0, 0, 30, 30}));
  records.push_back(record(kBeginPath));
  records.push_back(record(kEllipse, {0, 0, 50, 50}));
  records.push_back(record(kEndPath));
  // Mode 1 is RGN_AND. Nothing has been clipped so far, so the intersection is the ellipse alone,
  // one area.
  records.push_back(record(kSelectClipPath, {1}));
  LoggingCanvas canvas;
  play(emf_file(std::move(records)), canvas, {0, 0, 100, 100});
  const std::vector<CanvasCall> fills = canvas.of(Kind::Fill), strokes = canvas.of(Kind::Stroke);
  // One fill and one stroke also show that the shapes inside the brackets drew nothing themselves
  // and that the path used as a clip was not painted.
  ASSERT_EQ(fills.size(), 1u);
  ASSERT_EQ(strokes.size(), 1u);
  // Three points of the closed triangle and four of the rectangle, both figures in one path.
  EXPECT_EQ(fills[0].points.size(), 3u + 4u);
  const std::vector<CanvasCall> clips = canvas.of(Kind::Clip);
  ASSERT_EQ(clips.size(), 2u);  // the start, then the ellipse
  EXPECT_EQ(clips[1].clip_areas, 1u);
}

TEST(EmfPlayer, ClipRectanglesAndRegions) {
  RecordBuilder region(kExtSelectClipRgn);
  // The 48 is the size of the region data: a header of 32 bytes and one rectangle of 16. Inside
  // the header stand its own size, the type, the rectangle count, the bytes of rectangles and the
  // bounds.
  region.u32(48).u32(5 /* RGN_COPY */).u32(32).u32(1).u32(1).u32(16).rect({0, 0, 10, 10}).rect({2, 3, 4, 5});
  std::vector<RecordBuilder> records;
  records.push_back(record(kIntersectClipRect, {0, 0, 50, 50}));
  records.push_back(record(kExcludeClipRect, {10, 10, 20, 20}));
  records.push_back(record(kSaveDC));
  records.push_back(std::move(region));
  records.push_back(record(kRestoreDC, {-1}));
  records.push_back(record(kExtSelectClipRgn, {0, 5}));  // no region: no clip
  LoggingCanvas canvas;
  play(emf_file(std::move(records)), canvas, {0, 0, 100, 100});
  const std::vector<CanvasCall> clips = canvas.of(Kind::Clip);
  ASSERT_EQ(clips.size(), 6u);
  // The canvas is told the clip at the start and after each change: none, the intersection,
  // intersection and exclusion, the region in place of both, both again after the restore, none.
  // Saving changes no clip and makes no call.
  const std::size_t expected[] = {0, 1, 2, 1, 2, 0};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(clips[i].clip_areas, expected[i]) << i;
  EXPECT_EQ(clips[3].points[0].x, 2);
  // The clip keeps the region's bottom edge at 5; the pixel that a drawn rectangle loses is not
  // taken off here.
  EXPECT_EQ(clips[3].points[2].y, 5);
}

TEST(EmfPlayer, EmfPlusCommentsArePassedOverAndTheirGdiTwinDrawn) {
  RecordBuilder comment(kGdiComment);
  // The first 16 counts the bytes of the four words after it: the signature, then type with flags,
  // size and data size of the inner record.
  comment.u32(16).u32(kEmfPlusSignature).u32(0x4001).u32(28).u32(0);  // an EMF+ header record
  std::vector<RecordBuilder> records;
  records.push_back(std::move(comment));
  records.push_back(record(kRectangle, {0, 0, 10, 10}));
  LoggingCanvas canvas;
  const PlayOutcome outcome = play(emf_file(std::move(records)), canvas, {0, 0, 100, 100});
  EXPECT_TRUE(outcome.reached_eof);
  EXPECT_EQ(canvas.of(Kind::Fill).size(), 1u);
}

TEST(EmfPlayer, BitmapsAndTheirSourceRows) {
  RecordBuilder part = testing::stretch_dib_record(4, 8, 0x00FF00, {0, 0, 40, 20});
  std::vector<RecordBuilder> records;
  // The rectangle is left, top, right, bottom. The canvas gets it as three points: the origin, the
  // end of the x edge and the end of the y edge.
  records.push_back(testing::stretch_dib_record(2, 2, 0xFF0000, {10, 20, 30, 40}));
  // Mode 4 is HALFTONE, which averages and so gives Filter::Area. It holds only for blits after
  // it; the first image keeps the default.
  records.push_back(record(kSetStretchBltMode, {4}));
  records.push_back(testing::stretch_dib_record(3, 5, 0x0000FF, {0, 0, -30, 50}));  // mirrored across
  LoggingCanvas canvas;
  play(emf_file(std::move(records)), canvas, {0, 0, 100, 100});
  const std::vector<CanvasCall> images = canvas.of(Kind::Image);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].points[0].x, 10);
  EXPECT_EQ(images[0].points[1].x, 30);
  EXPECT_EQ(images[0].points[2].y, 40);
  EXPECT_EQ(images[0].filter, Filter::AndScans);  // BLACKONWHITE, the default
  EXPECT_EQ(images[1].filter, Filter::Area);
  EXPECT_EQ(images[1].points[0].x, 0);
  // A mirrored image keeps its origin at 0 and runs to -30. The corners are not sorted, as their
  // order is what carries the mirroring.
  EXPECT_EQ(images[1].points[1].x, -30);
  EXPECT_EQ(images[1].source.height, 5);
}

TEST(EmfPlayer, TextRecords) {
  RecordBuilder font(kExtCreateFontIndirectW);
  // Handle 1, height -20, width, escapement, orientation and weight, then two words holding the
  // eight single-byte font fields. The loop below fills the 32 UTF-16 units of the face name with
  // zeros.
  font.u32(1).i32(-20).i32(0).i32(0).i32(0).i32(700).u32(0).u32(0);
  for (int i = 0; i < 32; ++i) font.u16(0);
  RecordBuilder text(kExtTextOutW);
  // Offsets count from the start of the record. The fixed part ends at byte 76, where the string
  // begins; its two characters take 4 bytes, so the advances begin at 80.
  text.rect({0, 0, 10, 10}).u32(1).f32(0).f32(0).i32(5).i32(6).u32(2).u32(76).u32(0).rect({0, 0, -1, -1}).u32(80);
  text.u16('H').u16('i').i32(7).i32(7);
  std::vector<RecordBuilder> records;
  records.push_back(std::move(font));
  records.push_back(record(kSelectObject, {1}));
  records.push_back(record(kSetTextColor, {0x00FF00}));
  records.push_back(std::move(text));
  LoggingCanvas canvas;
  const PlayOutcome outcome = play(emf_file(std::move(records)), canvas, {0, 0, 100, 100});
  EXPECT_FALSE(outcome.malformed);
  const std::vector<CanvasCall> texts = canvas.of(Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, u"Hi");
  // Near rather than equal, because the frame is stored in 1/100 mm and the scale comes out
  // slightly off one.
  EXPECT_NEAR(texts[0].points[0].x, 5, 0.01);
  EXPECT_NEAR(texts[0].points[0].y, 6, 0.01);
  EXPECT_EQ(texts[0].colour, 0x00FF00u);
  // The sign has to survive the mapping: a negative height measures the characters, a positive one
  // the whole cell.
  EXPECT_NEAR(texts[0].height, -20, 0.01);
}

TEST(EmfPlayerArcs, DirectionsAndShapes) {
  // A circle of radius 20 around (50, 50) (the box leaves out its right and
  // bottom edge, as GDI's does); the arc from its right (0°) to its top
  // (90°): counter-clockwise a quarter, clockwise three quarters.
  struct Case {
    const char* name;
    std::uint32_t type;
    std::uint32_t direction;
    // An open arc has no inside, so only the chord and the pie reach the brush.
    std::size_t fills;
    double extreme_y;  // the arc's lowest point on screen
  } cases[] = {
      {"arc, counter-clockwise", kArc, 1, 0, 50},
      {"arc, clockwise", kArc, 2, 0, 70},
      {"chord", kChord, 1, 1, 50},
      {"pie", kPie, 1, 1, 50},
  };
  for (const Case& c : cases) {
    std::vector<RecordBuilder> records;
    records.push_back(record(kSetArcDirection, {static_cast<std::int32_t>(c.direction)}));
    // The box, then the start and the end point. Those two need not lie on the circle: (90, 50)
    // and (50, 0) only give the directions from the centre, and the arc meets them at (70, 50) and
    // (50, 30).
    records.push_back(record(c.type, {30, 30, 71, 71, 90, 50, 50, 0}));
    LoggingCanvas canvas;
    const PlayOutcome outcome = play(emf_file(std::move(records)), canvas, {0, 0, 100, 100});
    EXPECT_FALSE(outcome.malformed) << c.name;
    const std::vector<CanvasCall> strokes = canvas.of(Kind::Stroke);
    ASSERT_EQ(strokes.size(), 1u) << c.name;
    EXPECT_EQ(canvas.of(Kind::Fill).size(), c.fills) << c.name;
    const auto& p = strokes[0].points;
    // The outline of a pie starts at the centre, so its arc begins one point later.
    const std::size_t first = c.type == kPie ? 1 : 0;
    EXPECT_NEAR(p[first].x, 70, 0.6) << c.name;
    EXPECT_NEAR(p[first].y, 50, 0.6) << c.name;
    EXPECT_NEAR(p.back().x, 50, 0.6) << c.name;
    EXPECT_NEAR(p.back().y, 30, 0.6) << c.name;
    // Device y grows downward, so the lowest point has the greatest y. The short way from right to
    // top stays at or above 50; the long way passes the bottom of the circle at 70.
    double lowest = 0;
    for (const PointF& q : p) lowest = std::max(lowest, q.y);
    EXPECT_NEAR(lowest, c.extreme_y, 0.6) << c.name;
    if (c.type == kPie) {
      EXPECT_NEAR(p[0].x, 50, 0.6) << c.name;  // from the centre
    }
  }
}

TEST(EmfPlayerArcs, ArcToAndAngleArcMoveThePosition) {
  RecordBuilder angle(kAngleArc);
  // Centre, radius, start angle and sweep in degrees. Radius 10 around (50, 50) starts at (60, 50)
  // for 0° and ends at (40, 50) after 180°.
  angle.i32(50).i32(50).u32(10).f32(0).f32(180);
  std::vector<RecordBuilder> records;
  records.push_back(record(kMoveToEx, {0, 0}));
  records.push_back(std::move(angle));  // line to (60, 50), half a turn to (40, 50)
  records.push_back(record(kLineTo, {40, 90}));
  LoggingCanvas canvas;
  play(emf_file(std::move(records)), canvas, {0, 0, 100, 100});
  const std::vector<CanvasCall> strokes = canvas.of(Kind::Stroke);
  // The joining line and the arc are one stroke. The second stroke starts at (40, 50) only if the
  // arc has moved the current position to its end.
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_NEAR(strokes[0].points[0].x, 0, 0.6);
  EXPECT_NEAR(strokes[0].points[1].x, 60, 0.6);
  EXPECT_NEAR(strokes[0].points.back().x, 40, 0.6);
  EXPECT_NEAR(strokes[1].points[0].x, 40, 0.6);
  EXPECT_NEAR(strokes[1].points[0].y, 50, 0.6);
}

// The pen a stroke is drawn with, from each kind of pen record.
TEST(EmfPlayer, PenRecordsGiveTheirColourAndWidth) {
  auto ext_pen = [](std::uint32_t style, std::int32_t width, std::uint32_t brush_style, std::uint32_t colour) {
    RecordBuilder r(kExtCreatePen);
    // Handle 1, then offset and size of the bitmap header and of its bits. The offset 52 is the
    // length of the record itself, 8 bytes of header and eleven words, so both empty parts sit at
    // its end.
    r.u32(1).u32(52).u32(0).u32(52).u32(0);  // no brush bitmap
    r.u32(style).i32(width).u32(brush_style).u32(colour).u32(0).u32(0);
    return r;
  };
  struct Case {
    const char* name;
    RecordBuilder pen;
    bool drawn;
    platform::Colour colour;
    // Width 0 is expected where the pen draws a one-pixel line: a plain pen of width 0, and an
    // extended pen without kPenGeometric, whose stated width of 1 is not passed on.
    double width;
  } cases[] = {
      {"cosmetic pen", record(kCreatePen, {1, kPenSolid, 0, 0, 0x00C08040}), true, 0x00C08040, 0},
      {"wide pen", record(kCreatePen, {1, kPenSolid, 6, 0, 0x000000FF}), true, 0x000000FF, 6},
      {"geometric pen", ext_pen(kPenGeometric | kPenSolid, 5, kBrushSolid, 0x003366CC), true, 0x003366CC, 5},
      {"one-pixel geometric pen", ext_pen(kPenSolid, 1, kBrushSolid, 0x00AA5500), true, 0x00AA5500, 0},
      {"hollow brush", ext_pen(kPenGeometric | kPenSolid, 5, kBrushNull, 0x003366CC), false, 0, 0},
  };
  for (Case& c : cases) {
    std::vector<RecordBuilder> records;
    records.push_back(std::move(c.pen));
    records.push_back(record(kSelectObject, {1}));
    records.push_back(record(kMoveToEx, {10, 10}));
    records.push_back(record(kLineTo, {60, 10}));
    LoggingCanvas canvas;
    play(emf_file(std::move(records)), canvas, {0, 0, 100, 100});
    const std::vector<CanvasCall> strokes = canvas.of(Kind::Stroke);
    // The hollow case must give no stroke at all. Had the pen not been made or selected, the stock
    // black pen would have drawn the line.
    ASSERT_EQ(strokes.size(), c.drawn ? 1u : 0u) << c.name;
    if (!c.drawn) continue;
    EXPECT_EQ(strokes[0].colour, c.colour) << c.name;
    EXPECT_NEAR(strokes[0].width, c.width, 0.01) << c.name;
  }
}

// Keeps the pixels of each image at its source size, alpha included.
class PixelCanvas final : public Canvas {
 public:
  void set_clip(std::span<const ClipArea>) override {}
  void fill(const Path&, platform::Colour, bool) override {}
  void stroke(const Path&, const CanvasPen&) override {}
  void text(const TextDraw&) override {}
  void image(const ImageDraw& draw) override {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(draw.source.width * draw.source.height));
    // Asking for the source's own size makes Filter::Nearest take each pixel once, so the test
    // sees exact colours and not a blend. The stored copy does not refer to the bitmap after the
    // call.
    resample(*draw.dib, draw.source, draw.source.width, draw.source.height, {0, 0, draw.source.width, draw.source.height},
             Filter::Nearest, true, pixels.data(), static_cast<std::size_t>(draw.source.width));
    images.push_back({pixels, {draw.origin, draw.x_end, draw.y_end}});
  }

  struct Drawn {
    // One value per pixel, row after row without gaps, since the row stride passed to resample is
    // the source width.
    std::vector<std::uint32_t> pixels;
    std::vector<PointF> corners;
  };
  std::vector<Drawn> images;
};

// A 4 × 1 bitmap of red, green, blue and white pixels and a mask whose
// bits are 1, 0, 1, 0, appended to a record whose fixed part ends at
// `fixed`; its source fields start with the usage at `usage`.
struct MaskedSource {
  // Both are byte offsets from the start of the record. The twelve words of source fields lie
  // between them, so fixed has to be usage + 48, as in 80 and 128 or 92 and 140.
  std::size_t fixed, usage;
};

void add_masked_source(RecordBuilder& r, const MaskedSource& at, bool with_mask) {
  // The parts follow each other: header of 40 bytes, 12 bytes of pixels, mask header of 40, mask
  // bits. With fixed at 128 they start at 128, 168, 180 and 220.
  const std::uint32_t bmi = static_cast<std::uint32_t>(at.fixed), bits = bmi + 40, mask_bmi = bits + 12,
                      mask_bits = mask_bmi + 40;
  while (r.size() < at.usage) r.u32(0);
  r.u32(0).u32(bmi).u32(40).u32(bits).u32(12);
  r.u32(0).u32(0).u32(with_mask ? 2 : 0);  // mask origin, mask usage
  // Without a mask its offsets and sizes are all zero, which is how the record says that it has
  // none.
  r.u32(with_mask ? mask_bmi : 0).u32(with_mask ? 40 : 0).u32(with_mask ? mask_bits : 0).u32(with_mask ? 4 : 0);
  // The offsets above were worked out from at.fixed, so if the fields written so far ended
  // elsewhere they would point at the wrong bytes.
  EXPECT_EQ(r.size(), at.fixed);
  // Four pixels of 3 bytes make a row of 12, already a multiple of four, so the row needs no
  // padding.
  r.u32(40).i32(4).i32(1).u16(1).u16(24).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
  for (std::uint8_t b : {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}) r.u8(b);  // stored blue, green, red
  if (!with_mask) return;
  r.u32(40).i32(4).i32(1).u16(1).u16(1).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
  // 0xA0 is 1010 0000 in binary and the highest bit is the leftmost pixel, giving 1, 0, 1, 0. The
  // three zero bytes pad the row to four.
  r.u8(0xA0).u8(0).u8(0).u8(0);
}

RecordBuilder mask_blt(std::uint32_t rop, bool with_mask) {
  RecordBuilder r(kMaskBlt);
  // The top byte of rop is the operation where the mask is clear, the next one that where it is
  // set. CC copies the source, AA leaves the target and 00 paints black, so 0xAACC0020 copies only
  // where the mask is set.
  r.rect({10, 10, 13, 10}).i32(10).i32(10).i32(4).i32(1).u32(rop).i32(0).i32(0);
  for (float v : {1.f, 0.f, 0.f, 1.f, 0.f, 0.f}) r.f32(v);
  r.u32(0xFFFFFF);
  add_masked_source(r, {128, 80}, with_mask);
  return r;
}

RecordBuilder plg_blt(PointF a, PointF b, PointF c, bool with_mask) {
  RecordBuilder r(kPlgBlt);
  r.rect({0, 0, 50, 50});
  // The three points are where the source's upper left, upper right and lower left corners go; the
  // fourth follows from them, so any shear, turn or mirroring can be given.
  for (PointF p : {a, b, c}) r.i32(static_cast<std::int32_t>(p.x)).i32(static_cast<std::int32_t>(p.y));
  r.i32(0).i32(0).i32(4).i32(1);
  for (float v : {1.f, 0.f, 0.f, 1.f, 0.f, 0.f}) r.f32(v);
  r.u32(0xFFFFFF);
  add_masked_source(r, {140, 92}, with_mask);
  return r;
}

TEST(EmfPlayer, MaskedAndParallelogramBlits) {
  // Alpha is the top byte. A pixel that the mask shuts out is expected as zero, fully transparent,
  // so it can be told from a drawn black one.
  constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF, kNone = 0;
  struct Case {
    const char* name;
    RecordBuilder blit;
    std::vector<std::uint32_t> pixels;  // empty: not drawn
    std::vector<PointF> corners;
  } cases[] = {
      {"copy where set", mask_blt(0xAACC0020, true), {kRed, kNone, kBlue, kNone}, {{10, 10}, {14, 10}, {10, 11}}},
      {"copy where clear", mask_blt(0xCCAA0029, true), {kNone, kGreen, kNone, kWhite}, {{10, 10}, {14, 10}, {10, 11}}},
      {"no mask: the foreground's copy", mask_blt(0xAACC0020, false), {kRed, kGreen, kBlue, kWhite},
       {{10, 10}, {14, 10}, {10, 11}}},
      {"blackness where clear: not drawn", mask_blt(0x00CC0020, true), {}, {}},
      {"no mask: the background does not matter", mask_blt(0x00CC0020, false), {kRed, kGreen, kBlue, kWhite},
       {{10, 10}, {14, 10}, {10, 11}}},
      {"sheared parallelogram", plg_blt({10, 10}, {30, 14}, {16, 30}, false), {kRed, kGreen, kBlue, kWhite},
       {{10, 10}, {30, 14}, {16, 30}}},
      {"parallelogram through a mask", plg_blt({40, 40}, {20, 40}, {40, 45}, true), {kRed, kNone, kBlue, kNone},
       {{40, 40}, {20, 40}, {40, 45}}},
  };
  for (Case& c : cases) {
    std::vector<RecordBuilder> records;
    records.push_back(std::move(c.blit));
    PixelCanvas canvas;
    const PlayOutcome outcome = play(emf_file(std::move(records)), canvas, {0, 0, 100, 100});
    EXPECT_FALSE(outcome.malformed) << c.name;
    // An operation that is not drawn must make no image call at all, not one with transparent
    // pixels.
    ASSERT_EQ(canvas.images.size(), c.pixels.empty() ? 0u : 1u) << c.name;
    if (c.pixels.empty()) continue;
    EXPECT_EQ(canvas.images[0].pixels, c.pixels) << c.name;
    for (std::size_t i = 0; i < 3; ++i) {
      // A bitmap's corners keep the full extent: four pixels from x 10 end at 14, where a filled
      // rectangle would end at 13.
      EXPECT_EQ(canvas.images[0].corners[i].x, c.corners[i].x) << c.name << " corner " << i;
      EXPECT_EQ(canvas.images[0].corners[i].y, c.corners[i].y) << c.name << " corner " << i;
    }
  }
}

// In the default mode a reduction ANDs the pixels it merges; AlphaBlend
// stretches that mode as COLORONCOLOR, one pixel of each group.
TEST(EmfPlayer, DefaultStretchModeAndsExceptInBlends) {
  RecordBuilder blend(kAlphaBlend);
  // Bounds, target position and size, then the blend function: its low bytes are zero, FF is the
  // constant alpha and 01 says that the source has its own alpha. The source origin comes last.
  blend.rect({0, 0, 1, 1}).i32(0).i32(0).i32(2).i32(2).u32(0x01FF0000).i32(0).i32(0);
  for (float v : {1.f, 0.f, 0.f, 1.f, 0.f, 0.f}) blend.f32(v);
  // The fixed part ends at 108, where the 40-byte header starts; the pixels follow at 148 and take
  // 4 * 4 * 4 = 64 bytes.
  blend.u32(0).u32(0).u32(108).u32(40).u32(148).u32(64).i32(4).i32(4);
  blend.u32(40).i32(4).i32(4).u16(1).u16(32).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
  for (int i = 0; i < 64; ++i) blend.u8(0x80);
  std::vector<RecordBuilder> records;
  // Both records shrink 4 × 4 to 2 × 2 under the untouched default mode, so a difference in filter
  // can come only from the kind of record.
  records.push_back(testing::stretch_dib_record(4, 4, 0xFF0000, {0, 0, 2, 2}));
  records.push_back(std::move(blend));
  LoggingCanvas canvas;
  play(emf_file(std::move(records)), canvas, {0, 0, 100, 100});
  const std::vector<CanvasCall> images = canvas.of(Kind::Image);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].filter, Filter::AndScans);
  EXPECT_EQ(images[1].filter, Filter::Nearest);
}

// SetDIBitsToDevice keeps the bitmap's pixels one to one wherever the
// picture is played; a band draws the lines it carries where they belong.
TEST(EmfPlayer, SetDIBitsToDeviceIsNotScaled) {
  // A 2 × 4 bitmap, of which a band of lines 1 and 2 (from the bottom) is sent.
  auto band = [](std::uint32_t first, std::uint32_t scans, std::uint32_t lines_sent) {
    RecordBuilder r(kSetDIBitsToDevice);
    r.rect({0, 0, 9, 9}).i32(20).i32(30).i32(0).i32(0).i32(2).i32(4);
    // Header at 76 and pixels at 116. Two pixels of 3 bytes pad to a row of 8, so the size is 8
    // for each line really sent, whatever scans claims.
    r.u32(76).u32(40).u32(116).u32(8 * lines_sent).u32(0).u32(first).u32(scans);
    r.u32(40).i32(2).i32(4).u16(1).u16(24).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    for (std::uint32_t i = 0; i < 8 * lines_sent; ++i) r.u8(static_cast<std::uint8_t>(i));
    return r;
  };
  struct Case {
    const char* name;
    RecordBuilder record;
    std::int32_t top, rows;  // device rows drawn
  } cases[] = {
      {"whole bitmap", band(0, 4, 4), 60, 4},
      {"band of lines 1 and 2", band(1, 2, 2), 61, 2},
      {"band that claims more lines than it holds", band(0, 4, 1), 63, 1},
  };
  for (Case& c : cases) {
    std::vector<RecordBuilder> records;
    records.push_back(std::move(c.record));
    LoggingCanvas canvas;
    play(emf_file(std::move(records)), canvas, {0, 0, 200, 200});  // twice the picture's size
    const std::vector<CanvasCall> images = canvas.of(Kind::Image);
    ASSERT_EQ(images.size(), 1u) << c.name;
    EXPECT_EQ(images[0].points[0].x, 40) << c.name;
    EXPECT_EQ(images[0].points[1].x - images[0].points[0].x, 2) << c.name;
    EXPECT_EQ(images[0].points[0].y, c.top) << c.name;
    // In the last case scans says 4 but the bytes hold one line, so just that line is drawn, at
    // row 63.
    EXPECT_EQ(images[0].points[2].y - images[0].points[0].y, c.rows) << c.name;
    EXPECT_EQ(images[0].source.height, c.rows) << c.name;
  }
}

}  // namespace
}  // namespace orvik
