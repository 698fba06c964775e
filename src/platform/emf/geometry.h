// Device-space geometry for playing metafiles: affine transforms in GDI's
// row-vector form and paths of lines and cubic Béziers.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace orvik::platform::emf {

struct PointF {
  double x = 0;
  double y = 0;
};

// x' = x·m11 + y·m21 + dx, y' = x·m12 + y·m22 + dy (GDI's XFORM).
struct Transform {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  PointF apply(PointF p) const { return {p.x * m11 + p.y * m21 + dx, p.x * m12 + p.y * m22 + dy}; }
  // This transform followed by `next`.
  Transform then(const Transform& next) const {
    return {m11 * next.m11 + m12 * next.m21, m11 * next.m12 + m12 * next.m22,
            m21 * next.m11 + m22 * next.m21, m21 * next.m12 + m22 * next.m22,
            dx * next.m11 + dy * next.m21 + next.dx, dx * next.m12 + dy * next.m22 + next.dy};
  }
  bool axis_aligned() const { return m12 == 0 && m21 == 0; }
  // How much lengths grow, on average over directions.
  double scale() const { return std::sqrt(std::fabs(m11 * m22 - m12 * m21)); }
  bool finite() const {
    return std::isfinite(m11) && std::isfinite(m12) && std::isfinite(m21) && std::isfinite(m22) &&
           std::isfinite(dx) && std::isfinite(dy);
  }
};

class Path {
 public:
  enum class Op : std::uint8_t { Move, Line, Cubic, Close };

  void move_to(PointF p) { ops_.push_back(Op::Move), points_.push_back(p); }
  void line_to(PointF p) { ops_.push_back(Op::Line), points_.push_back(p); }
  // The two control points and the end point.
  void cubic_to(PointF c1, PointF c2, PointF end) {
    ops_.push_back(Op::Cubic), points_.push_back(c1), points_.push_back(c2), points_.push_back(end);
  }
  void close() { ops_.push_back(Op::Close); }
  void append(const Path& other) {
    ops_.insert(ops_.end(), other.ops_.begin(), other.ops_.end());
    points_.insert(points_.end(), other.points_.begin(), other.points_.end());
  }
  void transform(const Transform& t) {
    for (PointF& p : points_) p = t.apply(p);
  }
  bool empty() const { return ops_.empty(); }
  const std::vector<Op>& ops() const { return ops_; }
  const std::vector<PointF>& points() const { return points_; }

  // Closed shapes, corner to corner.
  static Path rectangle(PointF a, PointF b);
  static Path ellipse(PointF a, PointF b);
  static Path round_rectangle(PointF a, PointF b, double corner_width, double corner_height);

 private:
  std::vector<Op> ops_;
  std::vector<PointF> points_;
};

}  // namespace orvik::platform::emf
