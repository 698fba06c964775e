// Arcs of ellipses: Arc, ArcTo, Chord, Pie and AngleArc, drawn as short
// line segments (fine enough that no pixel shows the difference).
#include <cmath>
#include <numbers>

#include "platform/emf/emf_records.h"
#include "platform/emf/playback.h"

namespace orvik::platform::emf {
namespace {

constexpr std::uint32_t kClockwise = 2;
constexpr double kStep = std::numbers::pi / 32;

struct Ellipse {
  PointF centre;
  double rx = 0, ry = 0;
  // The angle at which the ray from the centre to `p` leaves the ellipse,
  // counter-clockwise as the picture shows it (y grows downwards).
  double angle_of(PointF p) const {
    return std::atan2(-(p.y - centre.y) / (ry != 0 ? ry : 1), (p.x - centre.x) / (rx != 0 ? rx : 1));
  }
  PointF at(double angle) const { return {centre.x + rx * std::cos(angle), centre.y - ry * std::sin(angle)}; }
};

// Logical points of the arc from `start` sweeping by `sweep` radians.
std::vector<PointF> arc_points(const Ellipse& e, double start, double sweep) {
  const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / kStep)));
  std::vector<PointF> points;
  points.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) points.push_back(e.at(start + sweep * i / steps));
  return points;
}

}  // namespace

Step Playback::arc_record(std::uint32_t type, const RecordFields& f, bool& handled) {
  handled = true;
  std::vector<PointF> points;
  switch (type) {
    case kArc:
    case kArcTo:
    case kChord:
    case kPie: {
      if (!f.need(40)) return Step::Malformed;
      // As for ellipses, the box's right and bottom edges are outside it.
      const double l = f.i32(8), t = f.i32(12), r = f.i32(16) - 1.0, b = f.i32(20) - 1.0;
      const Ellipse e{{(l + r) / 2, (t + b) / 2}, std::fabs(r - l) / 2, std::fabs(b - t) / 2};
      const double start = e.angle_of({static_cast<double>(f.i32(24)), static_cast<double>(f.i32(28))});
      const double end = e.angle_of({static_cast<double>(f.i32(32)), static_cast<double>(f.i32(36))});
      // The sweep goes the arc direction's way round; equal ends are a full turn.
      double sweep = end - start;
      if (dc_.arc_direction == kClockwise) {
        while (sweep >= 0) sweep -= 2 * std::numbers::pi;
      } else {
        while (sweep <= 0) sweep += 2 * std::numbers::pi;
      }
      points = arc_points(e, start, sweep);
      if (type == kPie) points.insert(points.begin(), e.centre);
      break;
    }
    case kAngleArc: {
      if (!f.need(28)) return Step::Malformed;
      const double radius = static_cast<double>(f.u32(16));
      const double start = f.f32(20) * std::numbers::pi / 180, sweep = f.f32(24) * std::numbers::pi / 180;
      if (!std::isfinite(start) || !std::isfinite(sweep) || std::fabs(sweep) > 64 * std::numbers::pi) return Step::Ok;
      const Ellipse e{{static_cast<double>(f.i32(8)), static_cast<double>(f.i32(12))}, radius, radius};
      points = arc_points(e, start, sweep);
      break;
    }
    default:
      handled = false;
      return Step::Ok;
  }

  // ArcTo and AngleArc run on from the current position and move it.
  const bool joined = type == kArcTo || type == kAngleArc;
  Path path;
  if (joined && !(building_path_ && !building_path_->empty())) path.move_to(device(dc_.position));
  if (joined) path.line_to(device(points.front()));
  else path.move_to(device(points.front()));
  for (std::size_t i = 1; i < points.size(); ++i) path.line_to(device(points[i]));
  if (joined) dc_.position = points.back();
  const bool closed = type == kChord || type == kPie;
  if (closed) path.close();
  draw(path, closed, true);
  return Step::Ok;
}

}  // namespace orvik::platform::emf
