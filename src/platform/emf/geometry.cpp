#include "platform/emf/geometry.h"

#include <algorithm>

namespace orvik::platform::emf {
namespace {

// Control-point distance of a quarter ellipse drawn as one cubic.
constexpr double kQuarter = 0.5522847498307936;

// A quarter arc from `from` to `to` around the corner point `corner`.
void quarter(Path& path, PointF from, PointF corner, PointF to) {
  path.cubic_to({from.x + (corner.x - from.x) * kQuarter, from.y + (corner.y - from.y) * kQuarter},
                {to.x + (corner.x - to.x) * kQuarter, to.y + (corner.y - to.y) * kQuarter}, to);
}

}  // namespace

Path Path::rectangle(PointF a, PointF b) {
  Path path;
  path.move_to(a);
  path.line_to({b.x, a.y});
  path.line_to(b);
  path.line_to({a.x, b.y});
  path.close();
  return path;
}

Path Path::ellipse(PointF a, PointF b) { return round_rectangle(a, b, std::fabs(b.x - a.x), std::fabs(b.y - a.y)); }

Path Path::round_rectangle(PointF a, PointF b, double corner_width, double corner_height) {
  const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  const double rx = std::min(std::fabs(corner_width), right - left) / 2;
  const double ry = std::min(std::fabs(corner_height), bottom - top) / 2;
  if (rx <= 0 || ry <= 0) return rectangle({left, top}, {right, bottom});
  // Straight sides only where the corners leave room: a zero-length side
  // would break the outline where it starts.
  Path path;
  auto side = [&path](PointF from, PointF to) {
    if (from.x != to.x || from.y != to.y) path.line_to(to);
  };
  path.move_to({left + rx, top});
  side({left + rx, top}, {right - rx, top});
  quarter(path, {right - rx, top}, {right, top}, {right, top + ry});
  side({right, top + ry}, {right, bottom - ry});
  quarter(path, {right, bottom - ry}, {right, bottom}, {right - rx, bottom});
  side({right - rx, bottom}, {left + rx, bottom});
  quarter(path, {left + rx, bottom}, {left, bottom}, {left, bottom - ry});
  side({left, bottom - ry}, {left, top + ry});
  quarter(path, {left, top + ry}, {left, top}, {left + rx, top});
  path.close();
  return path;
}

}  // namespace orvik::platform::emf
