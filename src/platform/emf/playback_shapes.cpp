// Lines, polygons, Béziers, rectangles, ellipses and paths.
#include <algorithm>
#include <cmath>

#include "platform/emf/emf_records.h"
#include "platform/emf/playback.h"

namespace orvik::platform::emf {
namespace {

// The close bit is added to the other kinds, so 3 is a line that then closes its figure. Move is
// 6, which shares bits with line and Bézier, so kinds are compared whole after the close bit is
// masked off.
constexpr std::uint8_t kPtCloseFigure = 1, kPtLineTo = 2, kPtBezierTo = 4, kPtMoveTo = 6;
constexpr std::uint32_t kWinding = 2;

struct PolyLayout {
  bool small = false;   // 16-bit points
  bool multi = false;   // several figures with a count each
};

// The default is the plain layout, one figure with 32-bit points. It also serves unknown types, so
// a new 16-bit or multi-figure kind must be listed here or its points are read at the wrong
// stride.
PolyLayout layout_of(std::uint32_t type) {
  switch (type) {
    case kPolyBezier16: case kPolygon16: case kPolyline16: case kPolyBezierTo16: case kPolylineTo16: case kPolyDraw16:
      return {true, false};
    case kPolyPolyline: case kPolyPolygon: return {false, true};
    case kPolyPolyline16: case kPolyPolygon16: return {true, true};
    default: return {false, false};
  }
}

// The path with each figure that is still open closed, as GDI closes them
// before it strokes and fills a path.
Path closed_figures(const Path& path) {
  Path out;
  const std::vector<PointF>& p = path.points();
  // Index of the next unused point. It must advance exactly as the ops consume points: one for a
  // move or line, three for a cubic, none for a close.
  std::size_t i = 0;
  bool open = false;
  for (Path::Op op : path.ops()) {
    switch (op) {
      case Path::Op::Move:
        // A move that starts a new figure ends the one before. Move, line, line, move, line is
        // thus closed twice: before the second move and after the loop.
        if (open) out.close();
        out.move_to(p[i++]);
        break;
      case Path::Op::Line: out.line_to(p[i++]); break;
      case Path::Op::Cubic: out.cubic_to(p[i], p[i + 1], p[i + 2]), i += 3; break;
      case Path::Op::Close: out.close(); break;
    }
    open = op != Path::Op::Close;
  }
  if (open) out.close();
  return out;
}

}  // namespace

// Splits the packed GDI pen style into its parts: 0x12201 gives style 1, end cap 0x200 and join
// 0x2000, and the bit above them is dropped.
CanvasPen Playback::canvas_pen() const {
  CanvasPen pen;
  pen.colour = dc_.pen.colour;
  pen.style = dc_.pen.style & 0xF;
  pen.end_cap = dc_.pen.style & 0xF00;
  pen.join = dc_.pen.style & 0xF000;
  const double width = dc_.pen.width * full().scale();
  // Widths under 1.5 device pixels go out as 0. A pen of 3 at scale 0.4 comes to 1.2 and becomes
  // 0; at scale 0.5 it comes to 1.5 and is kept.
  pen.width = dc_.pen.width <= 0 || width < 1.5 ? 0 : width;
  return pen;
}

// While a path bracket is open, shapes are collected instead of painted, and the pen and brush are
// not looked at until the path itself is drawn.
void Playback::draw(const Path& device_path, bool fill, bool stroke) {
  if (building_path_) {
    building_path_->append(device_path);
    return;
  }
  // The fill goes first so that the outline lies on top of it.
  if (fill && !dc_.brush.null) canvas_.fill(device_path, dc_.brush.colour, dc_.fill_mode == kWinding);
  if (stroke && !dc_.pen.null()) canvas_.stroke(device_path, canvas_pen());
}

// Maps two opposite corners and sorts them, since a mirrored transform swaps them. Two corners
// describe the box only under an axis-aligned transform, which the caller checks.
std::pair<PointF, PointF> Playback::shape_box(const RecordFields& f, std::size_t at) const {
  const PointF a = device({static_cast<double>(f.i32(at)), static_cast<double>(f.i32(at + 4))});
  const PointF b = device({static_cast<double>(f.i32(at + 8)), static_cast<double>(f.i32(at + 12))});
  // The outline runs on the last pixel inside the right and bottom edges.
  const PointF low{std::min(a.x, b.x), std::min(a.y, b.y)};
  // Edges at 10 and 20 give 10 to 19. The outer max keeps an empty box from turning inside out: 10
  // and 10 give 10 to 10, not 10 to 9.
  const PointF high{std::max(low.x, std::max(a.x, b.x) - 1), std::max(low.y, std::max(a.y, b.y) - 1)};
  return {low, high};
}

// Sets handled to false for a type that is not a shape; the Ok returned with it then says nothing
// about the record.
Step Playback::shape_record(std::uint32_t type, const RecordFields& f, bool& handled) {
  handled = true;
  switch (type) {
    case kRectangle:
    case kEllipse:
    case kRoundRect: {
      // 8 bytes of type and size plus a 16-byte rectangle; the rounded kind adds the corner
      // ellipse's width and height at 24 and 28.
      if (!f.need(type == kRoundRect ? 32 : 24)) return Step::Malformed;
      const Transform t = full();
      const double cw = type == kRoundRect ? f.i32(24) : 0, ch = type == kRoundRect ? f.i32(28) : 0;
      Path shape;
      if (t.axis_aligned()) {
        auto [low, high] = shape_box(f, 8);
        // Rounded shapes without an outline fill their whole rectangle.
        if (type != kRectangle && dc_.pen.null()) high = {high.x + 1, high.y + 1};
        // The absolute values keep the corner sizes positive when the transform mirrors.
        shape = type == kRectangle ? Path::rectangle(low, high)
                : type == kEllipse ? Path::ellipse(low, high)
                                   : Path::round_rectangle(low, high, cw * std::fabs(t.m11), ch * std::fabs(t.m22));
      } else {
        // Under rotation or shear the outline is built in logical units and transformed as a
        // whole, because a box made from two mapped corners would lose its slant.
        const PointF a{static_cast<double>(f.i32(8)), static_cast<double>(f.i32(12))};
        const PointF b{static_cast<double>(f.i32(16)), static_cast<double>(f.i32(20))};
        shape = type == kRectangle ? Path::rectangle(a, b) : type == kEllipse ? Path::ellipse(a, b)
                                                                              : Path::round_rectangle(a, b, cw, ch);
        shape.transform(t);
      }
      draw(shape, true, true);
      return Step::Ok;
    }
    case kLineTo: {
      if (!f.need(16)) return Step::Malformed;
      const PointF to{static_cast<double>(f.i32(8)), static_cast<double>(f.i32(12))};
      if (building_path_) {
        // A path with points in it continues from its last point; the current position matters
        // only when the path is still empty.
        if (building_path_->empty()) building_path_->move_to(device(dc_.position));
        building_path_->line_to(device(to));
      } else {
        Path line;
        line.move_to(device(dc_.position));
        line.line_to(device(to));
        stroke_only(line);
      }
      // Kept in logical units, so that a transform set later applies to it when the next record
      // starts from here.
      dc_.position = to;
      return Step::Ok;
    }
    case kSetPixelV: {
      if (!f.need(20)) return Step::Malformed;
      const PointF p = device({static_cast<double>(f.i32(8)), static_cast<double>(f.i32(12))});
      // Paints a one-pixel square in the record's own colour, straight to the canvas: neither the
      // brush nor an open path bracket affects it.
      canvas_.fill(Path::rectangle(p, {p.x + 1, p.y + 1}), f.u32(16) & 0xFFFFFF, true);
      return Step::Ok;
    }
    case kPolyBezier: case kPolygon: case kPolyline: case kPolyBezierTo: case kPolylineTo:
    case kPolyPolyline: case kPolyPolygon: case kPolyDraw:
    case kPolyBezier16: case kPolygon16: case kPolyline16: case kPolyBezierTo16: case kPolylineTo16:
    case kPolyPolyline16: case kPolyPolygon16: case kPolyDraw16:
      return poly_record(type, f);
    default:
      handled = false;
      return Step::Ok;
  }
}

// Checks the counts and the extent of the point data first, so that the reads through point()
// below need no checks of their own. A single figure has its count at 24 and points from 28;
// several figures have their number at 24, the point total at 28, the counts from 32 and the
// points after those.
Step Playback::poly_record(std::uint32_t type, const RecordFields& f) {
  const PolyLayout layout = layout_of(type);
  const std::size_t point_size = layout.small ? 4 : 8;
  std::vector<std::uint32_t> counts;
  std::size_t points_at = 28;
  std::uint64_t total = 0;
  if (layout.multi) {
    if (!f.need(32)) return Step::Malformed;
    const std::uint32_t figures = f.u32(24);
    total = f.u32(28);
    if (!f.holds(32, 4ull * figures)) return Step::Malformed;
    std::uint64_t sum = 0;
    for (std::uint32_t i = 0; i < figures; ++i) sum += counts.emplace_back(f.u32(32 + 4ull * i));
    // Summed in 64 bits, so large counts cannot wrap round to match the total. Counts of 3 and 4
    // need a total of 7, and their points start at 32 + 8 = 40.
    if (sum != total) return Step::Malformed;
    points_at = 32 + 4ull * figures;
  } else {
    if (!f.need(28)) return Step::Malformed;
    total = f.u32(24);
    counts.push_back(static_cast<std::uint32_t>(total));
  }
  const bool typed = type == kPolyDraw || type == kPolyDraw16;
  // PolyDraw has one type byte per point after the points: five 16-bit points take 20 + 5 = 25
  // bytes.
  if (!f.holds(points_at, total * point_size + (typed ? total : 0))) return Step::Malformed;

  const Transform t = full();
  // Gives the point twice: logical for the current position, and snapped device pixels for the
  // path.
  auto point = [&](std::uint64_t i) {
    const std::size_t at = points_at + static_cast<std::size_t>(i) * point_size;
    const PointF logical = layout.small ? PointF{static_cast<double>(f.i16(at)), static_cast<double>(f.i16(at + 2))}
                                        : PointF{static_cast<double>(f.i32(at)), static_cast<double>(f.i32(at + 4))};
    return std::pair{logical, snap(t.apply(logical))};
  };
  // Leaves before total - 1 is used as an index, which would wrap at zero.
  if (total == 0) return Step::Ok;

  Path path;
  const bool from_position = type == kPolyBezierTo || type == kPolylineTo || type == kPolyBezierTo16 ||
                             type == kPolylineTo16 || typed;
  const bool bezier = type == kPolyBezier || type == kPolyBezierTo || type == kPolyBezier16 || type == kPolyBezierTo16;
  const bool closed = type == kPolygon || type == kPolygon16 || type == kPolyPolygon || type == kPolyPolygon16;

  if (typed) {
    // Gives a line or curve that comes first in the record a point to start from.
    path.move_to(device(dc_.position));
    const std::size_t types_at = points_at + static_cast<std::size_t>(total) * point_size;
    for (std::uint64_t i = 0; i < total; ++i) {
      const std::uint8_t kind = f.u8(types_at + i);
      const auto [logical, p] = point(i);
      if ((kind & ~kPtCloseFigure) == kPtMoveTo) path.move_to(p);
      else if ((kind & ~kPtCloseFigure) == kPtLineTo) path.line_to(p);
      else if ((kind & ~kPtCloseFigure) == kPtBezierTo && i + 2 < total) {
        path.cubic_to(p, point(i + 1).second, point(i + 2).second);
        // With the loop's own step this passes the curve's three points, and the position below is
        // taken from its end point.
        i += 2;
      }
      if (kind & kPtCloseFigure) path.close();
      dc_.position = point(std::min(i, total - 1)).first;
    }
    draw(path, false, true);
    return Step::Ok;
  }

  // Index of the figure's first point in the array the figures share: counts of 3 and 4 cover
  // points 0 to 2 and 3 to 6.
  std::uint64_t next = 0;
  for (std::uint32_t count : counts) {
    if (count == 0) continue;
    std::uint64_t i = next;
    if (from_position) {
      if (building_path_ && !building_path_->empty()) {
        // The figure continues from where the path stands.
      } else {
        path.move_to(device(dc_.position));
      }
    } else {
      path.move_to(point(i++).second);
    }
    const std::uint64_t end = next + count;
    while (i < end) {
      if (bezier) {
        // Points too few for another curve are dropped. A PolyBezier of 6 points uses one as its
        // start and three for a curve, and leaves two.
        if (i + 3 > end) break;
        path.cubic_to(point(i).second, point(i + 1).second, point(i + 2).second);
        i += 3;
      } else {
        path.line_to(point(i++).second);
      }
    }
    if (closed) path.close();
    next = end;
  }
  if (from_position) dc_.position = point(total - 1).first;
  // The figures go out as one path, so the fill mode decides how overlapping polygons of one
  // record combine.
  draw(path, closed, true);
  return Step::Ok;
}

// building_path_ holds a value between BeginPath and EndPath; path_ is the finished path that the
// painting records use up.
Step Playback::path_record(std::uint32_t type, const RecordFields& f, bool& handled) {
  handled = true;
  switch (type) {
    case kBeginPath: building_path_ = Path{}; return Step::Ok;
    case kEndPath:
      // An EndPath without a BeginPath leaves the finished path as it was.
      if (building_path_) path_ = std::move(*building_path_);
      building_path_.reset();
      return Step::Ok;
    case kAbortPath: building_path_.reset(), path_ = {}; return Step::Ok;
    case kCloseFigure: if (building_path_) building_path_->close(); return Step::Ok;
    case kFillPath:
    case kStrokePath:
    case kStrokeAndFillPath: {
      if (!f.need(24)) return Step::Malformed;
      // Painting inside an open bracket is skipped and leaves path_ alone; draw() would otherwise
      // append the old path to the new one.
      if (building_path_) return Step::Ok;
      const Path done = type == kStrokeAndFillPath ? closed_figures(path_) : std::move(path_);
      // Painting consumes the path. The copy made by closed_figures() leaves path_ full and a move
      // leaves it unspecified, so it is emptied here in both cases.
      path_ = {};
      draw(done, type != kStrokePath, type != kFillPath);
      return Step::Ok;
    }
    case kFlattenPath:
    case kWidenPath:
      return Step::Ok;
    default:
      handled = false;
      return Step::Ok;
  }
}

}  // namespace orvik::platform::emf
