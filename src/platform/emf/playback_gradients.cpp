// GradientFill: rectangles shaded across or down and triangles shaded
// between their corners, computed in device pixels and drawn as a bitmap.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/emf/emf_records.h"
#include "platform/emf/playback.h"

namespace orvik::platform::emf {
namespace {

// Shades each rectangle or triangle of a gradient record into a pixel buffer of its own and hands
// that to the canvas as an image. gradient_record first checks that the vertex and index tables
// lie within the record, then maps the corners to device pixels, so shading happens at the final
// size. shade_rectangle and shade_triangle both get their buffer from box_of, which refuses boxes
// that are empty, too far out or too large. A shape that cannot be shaded is skipped and the rest
// are still drawn.
constexpr std::uint32_t kDown = 1, kTriangle = 2;  // 0 shades across
// Two 32-bit coordinates and four 16-bit values, of which the last is not read.
constexpr std::size_t kVertexSize = 16;

struct Vertex {
  PointF at;                // device pixels
  std::int64_t channel[3];  // red, green, blue, 16 bits each
};

// 0xAARRGGBB from 16-bit channels.
std::uint32_t pixel(const std::int64_t (&c)[3]) {
  // Keeps the high byte, so 0x8000 becomes 0x80. The clamp catches weighted sums that rounding
  // pushes just out of range.
  auto byte = [](std::int64_t v) { return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, 0xFFFF) >> 8); };
  return 0xFF000000u | (byte(c[0]) << 16) | (byte(c[1]) << 8) | byte(c[2]);
}

// Premultiplied 32-bit pixels of a device box (blue, green, red, alpha
// bytes), row by row from its top.
struct Shaded {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> bytes;
  // x and y count from the box's own corner, not the canvas's, and are not checked against the
  // box.
  void put(std::int32_t x, std::int32_t y, std::uint32_t argb) {
    std::uint8_t* p = bytes.data() +
                      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(argb >> (8 * k));
  }
};

// The box of device corners (whole pixels), when a canvas can take them.
std::optional<Shaded> box_of(double left, double top, double right, double bottom) {
  constexpr double kFarthest = 1e7;
  // The limit keeps the casts to 32 bits below defined. The negated comparison also refuses NaN,
  // which fails every ordering test.
  for (double v : {left, top, right, bottom})
    if (!(std::fabs(v) < kFarthest)) return std::nullopt;
  Shaded s;
  s.left = static_cast<std::int32_t>(left), s.top = static_cast<std::int32_t>(top);
  const double width = right - s.left, height = bottom - s.top;
  // The product is taken in doubles and cannot wrap. A box of 2048 by 2048 just passes.
  if (!(width >= 1 && height >= 1) || width * height > kMaxComposedPixels) return std::nullopt;
  s.width = static_cast<std::int32_t>(width), s.height = static_cast<std::int32_t>(height);
  // Zero bytes are transparent pixels; shade_triangle relies on this for those it leaves out.
  s.bytes.assign(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4, 0);
  return s;
}

// Colours change along x (or y) from the box's first pixel to its last edge.
std::optional<Shaded> shade_rectangle(const Vertex& a, const Vertex& b, bool down) {
  // Picks the left or upper corner as the start, so the order of the two in the record does not
  // matter.
  const Vertex& first = (down ? a.at.y <= b.at.y : a.at.x <= b.at.x) ? a : b;
  // Compares addresses, not values, so two equal corners still give one first and one last.
  const Vertex& last = &first == &a ? b : a;
  std::optional<Shaded> s =
      box_of(std::min(a.at.x, b.at.x), std::min(a.at.y, b.at.y), std::max(a.at.x, b.at.x), std::max(a.at.y, b.at.y));
  if (!s) return std::nullopt;
  const std::int32_t steps = down ? s->height : s->width;
  std::vector<std::uint32_t> ramp(static_cast<std::size_t>(steps));
  for (std::int32_t i = 0; i < steps; ++i) {
    std::int64_t c[3];
    // From 0 to 0xFF00 in 4 steps the values are 0, 16320, 32640 and 48960; the end colour itself
    // belongs to the edge after the last pixel. box_of ensures at least one step, and 64 bits are
    // needed because a long ramp's products exceed 32.
    for (int k = 0; k < 3; ++k) c[k] = (first.channel[k] * (steps - i) + last.channel[k] * i) / steps;
    ramp[static_cast<std::size_t>(i)] = pixel(c);
  }
  for (std::int32_t y = 0; y < s->height; ++y)
    for (std::int32_t x = 0; x < s->width; ++x) s->put(x, y, ramp[static_cast<std::size_t>(down ? y : x)]);
  return s;
}

// Pixels whose centres lie inside the triangle, each the corners' colours
// weighted by its barycentric coordinates; the rest stay transparent.
std::optional<Shaded> shade_triangle(const Vertex (&v)[3]) {
  const double left = std::min({v[0].at.x, v[1].at.x, v[2].at.x}), right = std::max({v[0].at.x, v[1].at.x, v[2].at.x});
  const double top = std::min({v[0].at.y, v[1].at.y, v[2].at.y}), bottom = std::max({v[0].at.y, v[1].at.y, v[2].at.y});
  std::optional<Shaded> s = box_of(left, top, right, bottom);
  if (!s) return std::nullopt;
  // Twice the signed area of the triangle a, b, (x, y); the sign tells on which side of the line
  // the point lies.
  auto edge = [](PointF a, PointF b, double x, double y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); };
  const double area = edge(v[0].at, v[1].at, v[2].at.x, v[2].at.y);
  // Corners on one line enclose nothing, and the weights below would divide by zero.
  if (area == 0) return std::nullopt;
  for (std::int32_t y = 0; y < s->height; ++y)
    for (std::int32_t x = 0; x < s->width; ++x) {
      const double cx = s->left + x + 0.5, cy = s->top + y + 0.5;
      // Each weight belongs to the corner opposite its edge, and the three add up to 1. Dividing
      // by the signed area makes them positive inside for either winding.
      const double w[3] = {edge(v[1].at, v[2].at, cx, cy) / area, edge(v[2].at, v[0].at, cx, cy) / area,
                           edge(v[0].at, v[1].at, cx, cy) / area};
      // A centre exactly on an edge counts as inside, so where two triangles share that edge the
      // later one's colour stands.
      if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
      std::int64_t c[3];
      for (int k = 0; k < 3; ++k)
        c[k] = std::llround(w[0] * v[0].channel[k] + w[1] * v[1].channel[k] + w[2] * v[2].channel[k]);
      s->put(x, y, pixel(c));
    }
  return s;
}

}  // namespace

Step Playback::gradient_record(const RecordFields& f) {
  if (!f.need(36)) return Step::Malformed;
  const std::uint32_t vertex_count = f.u32(24), shape_count = f.u32(28), mode = f.u32(32);
  const std::size_t indices = mode == kTriangle ? 3 : 2;
  // Worked in 64 bits, because 16 times a large 32-bit count would wrap and slip past the check.
  const std::uint64_t shapes_at = 36 + kVertexSize * std::uint64_t{vertex_count};
  if (!f.holds(36, kVertexSize * std::uint64_t{vertex_count}) || !f.holds(shapes_at, 4ull * indices * shape_count))
    return Step::Malformed;
  if (mode > kTriangle || building_path_) return Step::Ok;

  // Reads without a check of its own: i must be below vertex_count, which the table check has
  // shown to be in the record.
  auto vertex = [&](std::uint32_t i) {
    const std::size_t at = 36 + kVertexSize * i;
    return Vertex{device({static_cast<double>(f.i32(at)), static_cast<double>(f.i32(at + 4))}),
                  {f.u16(at + 8), f.u16(at + 10), f.u16(at + 12)}};
  };
  for (std::uint32_t shape = 0; shape < shape_count; ++shape) {
    Vertex corners[3];
    bool valid = true;
    for (std::size_t k = 0; k < indices; ++k) {
      const std::uint32_t index = f.u32(static_cast<std::size_t>(shapes_at) + 4 * (indices * shape + k));
      // Once one index is out of range valid stays false, so no later corner is read and only this
      // shape is dropped.
      valid = valid && index < vertex_count;
      if (valid) corners[k] = vertex(index);
    }
    if (!valid) continue;
    const std::optional<Shaded> shaded =
        mode == kTriangle ? shade_triangle(corners) : shade_rectangle(corners[0], corners[1], mode == kDown);
    if (!shaded) continue;
    const DibView dib = composed_dib(shaded->bytes, shaded->width, shaded->height);
    ImageDraw draw;
    draw.dib = &dib;
    draw.source = {0, 0, dib.width, dib.height};
    // The box is already in device pixels, so the bitmap is placed one to one and not mapped
    // again.
    draw.origin = {static_cast<double>(shaded->left), static_cast<double>(shaded->top)};
    draw.x_end = {draw.origin.x + dib.width, draw.origin.y};
    draw.y_end = {draw.origin.x, draw.origin.y + dib.height};
    draw.blend = mode == kTriangle;  // outside the triangle stays as it was
    draw.per_pixel_alpha = true;
    canvas_.image(draw);
  }
  return Step::Ok;
}

}  // namespace orvik::platform::emf
