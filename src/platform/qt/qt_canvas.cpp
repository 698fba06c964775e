#include "platform/qt/qt_canvas.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

#include "platform/emf/emf_records.h"

namespace orvik::platform::qt {
namespace {

constexpr std::uint32_t kSrcAnd = 0x008800C6, kSrcPaint = 0x00EE0086, kSrcInvert = 0x00660046;
constexpr std::uint32_t kNotSrcCopy = 0x00330008, kDstInvert = 0x00550009;
constexpr std::uint32_t kTaRight = 2, kTaCentre = 6, kTaBottom = 8, kTaBaseline = 24;
// Larger temporary images than this are not made; such a draw is dropped.
constexpr qint64 kMaxTemporaryPixels = 16ll * 1024 * 1024;

// A clip area that is one axis-aligned rectangle, as its corners.
std::optional<QRectF> as_rectangle(const emf::ClipArea& area) {
  const auto& ops = area.path.ops();
  const auto& p = area.path.points();
  using Op = emf::Path::Op;
  if (ops.size() != 5 || ops[0] != Op::Move || ops[4] != Op::Close || p.size() != 4) return std::nullopt;
  if (p[0].y != p[1].y || p[1].x != p[2].x || p[2].y != p[3].y || p[3].x != p[0].x) return std::nullopt;
  return QRectF(QPointF(std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y)),
                QPointF(std::max(p[0].x, p[2].x), std::max(p[0].y, p[2].y)));
}

QPainter::CompositionMode composition_for(std::uint32_t rop) {
  switch (rop) {
    case kSrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case kSrcPaint: return QPainter::RasterOp_SourceOrDestination;
    case kSrcInvert: return QPainter::RasterOp_SourceXorDestination;
    case kNotSrcCopy: return QPainter::RasterOp_NotSource;
    case kDstInvert: return QPainter::RasterOp_NotDestination;
    default: return QPainter::CompositionMode_Source;
  }
}

Qt::PenStyle qt_pen_style(std::uint32_t style) {
  switch (style) {
    case emf::kPenDash: return Qt::DashLine;
    case emf::kPenDot: return Qt::DotLine;
    case emf::kPenDashDot: return Qt::DashDotLine;
    case emf::kPenDashDotDot: return Qt::DashDotDotLine;
    case emf::kPenNull: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// Source over target, both premultiplied 0xAARRGGBB.
std::uint32_t over(std::uint32_t source, std::uint32_t target, std::uint32_t constant) {
  auto scaled = [](std::uint32_t v, std::uint32_t a) { return (v * a + 127) / 255; };
  std::uint32_t s[4], t[4];
  for (int c = 0; c < 4; ++c) s[c] = scaled((source >> (8 * c)) & 0xFF, constant), t[c] = (target >> (8 * c)) & 0xFF;
  const std::uint32_t keep = 255 - s[3];
  std::uint32_t out = 0;
  for (int c = 0; c < 4; ++c) out |= std::min<std::uint32_t>(255, s[c] + scaled(t[c], keep)) << (8 * c);
  return out;
}

// Coordinates a painter can take: metafiles may scale anything to infinity.
constexpr double kFarthest = 1e7;
bool reasonable(emf::PointF p) { return std::fabs(p.x) < kFarthest && std::fabs(p.y) < kFarthest; }
bool reasonable(const emf::Path& path) {
  return std::all_of(path.points().begin(), path.points().end(), [](emf::PointF p) { return reasonable(p); });
}

}  // namespace

QColor to_qcolor(Colour c) { return QColor(static_cast<int>(red_of(c)), static_cast<int>(green_of(c)), static_cast<int>(blue_of(c))); }

QFont font_for(const std::u16string& face, double height, std::int32_t weight, bool italic) {
  QFont font;
  if (!face.empty()) font.setFamily(QString::fromUtf16(face.data(), static_cast<qsizetype>(face.size())));
  // A positive height is the cell's, of which the character takes about
  // four fifths.
  const double pixels = height < 0 ? -height : height * 0.8;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels == 0 ? 13 : pixels))));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(weight / 100 * 100, 100, 900)));
  font.setItalic(italic);
  return font;
}

QtCanvas::QtCanvas(QPainter& painter, QImage* image, bool flipped)
    : painter_(painter), image_(image), flipped_(flipped && image != nullptr), height_(image ? image->height() : 0) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

QTransform QtCanvas::picture_transform() const {
  return flipped_ ? QTransform(1, 0, 0, -1, 0, height_) : QTransform();
}

QPainterPath QtCanvas::to_qt(const emf::Path& path, Placement placement) const {
  QPainterPath out;
  const auto& points = path.points();
  const double centre = placement == Placement::WideLine ? 0.5 : 0;
  const double shift = placement == Placement::ThinLine && flipped_ ? 1 : 0;
  auto at = [&](std::size_t i) {
    const emf::PointF p{points[i].x + centre, points[i].y + centre};
    return flipped_ ? QPointF(p.x, height_ - p.y - shift) : QPointF(p.x, p.y);
  };
  std::size_t i = 0;
  for (emf::Path::Op op : path.ops()) {
    switch (op) {
      case emf::Path::Op::Move: out.moveTo(at(i++)); break;
      case emf::Path::Op::Line: out.lineTo(at(i++)); break;
      case emf::Path::Op::Cubic: out.cubicTo(at(i), at(i + 1), at(i + 2)); i += 3; break;
      case emf::Path::Op::Close: out.closeSubpath(); break;
    }
  }
  return out;
}

void QtCanvas::set_clip(std::span<const emf::ClipArea> areas) {
  clip_.assign(areas.begin(), areas.end());
  // An area beyond what a painter takes clips everything away.
  for (emf::ClipArea& area : clip_)
    if (!reasonable(area.path)) area.path = emf::Path::rectangle({0, 0}, {0, 0});
  painter_.setClipping(false);
  bool first = true;
  for (const emf::ClipArea& area : clip_) {
    QPainterPath path = to_qt(area.path, Placement::Edges);
    path.setFillRule(area.winding ? Qt::WindingFill : Qt::OddEvenFill);
    painter_.setClipPath(path, first ? Qt::ReplaceClip : Qt::IntersectClip);
    first = false;
  }
}

void QtCanvas::fill(const emf::Path& path, Colour colour, bool winding) {
  if (!reasonable(path)) return;
  QPainterPath shape = to_qt(path, Placement::Edges);
  shape.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.fillPath(shape, to_qcolor(colour));
}

void QtCanvas::stroke(const emf::Path& path, const emf::CanvasPen& pen) {
  if (!reasonable(path) || !(pen.width < kFarthest)) return;
  QPen qpen(to_qcolor(pen.colour));
  qpen.setStyle(qt_pen_style(pen.style));
  if (pen.width <= 0) {
    qpen.setWidth(0);
    qpen.setCapStyle(Qt::FlatCap);  // a one-pixel line leaves out its end point, as GDI's does
  } else {
    qpen.setWidthF(pen.width);
    qpen.setCapStyle(pen.end_cap == 0x100 ? Qt::SquareCap : pen.end_cap == 0x200 ? Qt::FlatCap : Qt::RoundCap);
    qpen.setJoinStyle(pen.join == 0x1000 ? Qt::BevelJoin : pen.join == 0x2000 ? Qt::MiterJoin : Qt::RoundJoin);
  }
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.strokePath(to_qt(path, pen.width <= 0 ? Placement::ThinLine : Placement::WideLine), qpen);
}

std::optional<QRect> QtCanvas::writable_area() const {
  if (image_ == nullptr) return std::nullopt;
  QRectF area(0, 0, image_->width(), image_->height());
  for (const emf::ClipArea& clip : clip_) {
    const std::optional<QRectF> box = as_rectangle(clip);
    if (!box) return std::nullopt;
    area = area.intersected(*box);
  }
  // Picture pixels whose centres lie inside.
  return QRect(QPoint(static_cast<int>(std::ceil(area.left() - 0.5)), static_cast<int>(std::ceil(area.top() - 0.5))),
               QPoint(static_cast<int>(std::ceil(area.right() - 0.5)) - 1,
                      static_cast<int>(std::ceil(area.bottom() - 0.5)) - 1));
}

// The window of a destination rectangle that is visible, and the window of
// the unmirrored picture that lands there.
std::pair<emf::TargetWindow, emf::TargetWindow> windows_for(const QRect& dest, const QRect& visible, bool mirror_x,
                                                            bool mirror_y) {
  const emf::TargetWindow window{visible.left() - dest.left(), visible.top() - dest.top(),
                                 visible.right() + 1 - dest.left(), visible.bottom() + 1 - dest.top()};
  emf::TargetWindow source_window = window;
  if (mirror_x) source_window.x0 = dest.width() - window.x1, source_window.x1 = dest.width() - window.x0;
  if (mirror_y) source_window.y0 = dest.height() - window.y1, source_window.y1 = dest.height() - window.y0;
  return {window, source_window};
}

bool QtCanvas::write_direct(const emf::ImageDraw& draw, const QRect& dest, bool mirror_x, bool mirror_y) {
  const std::optional<QRect> area = writable_area();
  const QImage::Format format = image_ ? image_->format() : QImage::Format_Invalid;
  const bool known = format == QImage::Format_BGR888 || format == QImage::Format_RGB32 ||
                     format == QImage::Format_ARGB32_Premultiplied;
  if (!area || !known || (draw.rop != kSrcCopy && !draw.blend)) return false;
  const QRect visible = dest.intersected(*area);
  if (visible.isEmpty()) return true;

  const auto [window, source_window] = windows_for(dest, visible, mirror_x, mirror_y);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(window.width()) * static_cast<std::size_t>(window.height()));
  const bool keep_alpha = draw.blend && draw.per_pixel_alpha;
  if (!emf::resample(*draw.dib, draw.source, dest.width(), dest.height(), source_window, draw.filter, keep_alpha,
                     pixels.data(), static_cast<std::size_t>(window.width())))
    return true;

  const int bytes = format == QImage::Format_BGR888 ? 3 : 4;
  for (int j = 0; j < window.height(); ++j) {
    const int y = visible.top() + j;
    const int row = flipped_ ? height_ - 1 - y : y;
    std::uint8_t* target = image_->scanLine(row) + static_cast<std::size_t>(visible.left()) * bytes;
    const int source_row = mirror_y ? window.height() - 1 - j : j;
    const std::uint32_t* source = pixels.data() + static_cast<std::size_t>(source_row) * window.width();
    for (int i = 0; i < window.width(); ++i, target += bytes) {
      std::uint32_t p = source[mirror_x ? window.width() - 1 - i : i];
      if (draw.blend) {
        std::uint32_t under = bytes == 3 ? 0xFF000000u | (std::uint32_t{target[2]} << 16) | (target[1] << 8) | target[0]
                                         : target[0] | (target[1] << 8) | (target[2] << 16) | (std::uint32_t{target[3]} << 24);
        if (!keep_alpha) p |= 0xFF000000u;
        p = over(p, under, draw.constant_alpha);
      }
      target[0] = static_cast<std::uint8_t>(p), target[1] = static_cast<std::uint8_t>(p >> 8);
      target[2] = static_cast<std::uint8_t>(p >> 16);
      if (bytes == 4) target[3] = format == QImage::Format_RGB32 ? 0xFF : static_cast<std::uint8_t>(p >> 24);
    }
  }
  return true;
}

void QtCanvas::image(const emf::ImageDraw& draw) {
  if (draw.dib == nullptr || !reasonable(draw.origin) || !reasonable(draw.x_end) || !reasonable(draw.y_end)) return;
  const bool axis = draw.origin.y == draw.x_end.y && draw.origin.x == draw.y_end.x;
  if (axis) {
    const bool mirror_x = draw.x_end.x < draw.origin.x, mirror_y = draw.y_end.y < draw.origin.y;
    const int left = static_cast<int>(std::min(draw.origin.x, draw.x_end.x));
    const int top = static_cast<int>(std::min(draw.origin.y, draw.y_end.y));
    const double width = std::fabs(draw.x_end.x - draw.origin.x), height = std::fabs(draw.y_end.y - draw.origin.y);
    if (width < 1 || height < 1 || width > emf::kMaxDibSide * 4.0 || height > emf::kMaxDibSide * 4.0) return;
    const QRect dest(left, top, static_cast<int>(width), static_cast<int>(height));
    if (!write_direct(draw, dest, mirror_x, mirror_y)) draw_window(draw, dest, mirror_x, mirror_y);
    return;
  }

  // Under a general transform: the bitmap at its own size, transformed by
  // the painter.
  const double width = std::hypot(draw.x_end.x - draw.origin.x, draw.x_end.y - draw.origin.y);
  const double height = std::hypot(draw.y_end.x - draw.origin.x, draw.y_end.y - draw.origin.y);
  const int w = std::max(1, draw.source.width), h = std::max(1, draw.source.height);
  if (static_cast<qint64>(w) * h > kMaxTemporaryPixels || width < 0.5 || height < 0.5) return;
  const bool keep_alpha = draw.blend && draw.per_pixel_alpha;
  QImage picture(w, h, keep_alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  if (picture.isNull()) return;
  if (!emf::resample(*draw.dib, draw.source, w, h, {0, 0, w, h}, draw.filter, keep_alpha,
                     reinterpret_cast<std::uint32_t*>(picture.bits()), static_cast<std::size_t>(picture.bytesPerLine() / 4)))
    return;
  // Maps picture pixels onto the destination parallelogram.
  const QTransform place(draw.x_end.x - draw.origin.x, draw.x_end.y - draw.origin.y, draw.y_end.x - draw.origin.x,
                         draw.y_end.y - draw.origin.y, draw.origin.x, draw.origin.y);
  const QTransform to_device = QTransform::fromScale(1.0 / w, 1.0 / h) * place * picture_transform();
  painter_.save();
  painter_.setTransform(to_device);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, draw.filter == emf::Filter::Area);
  painter_.setOpacity(draw.blend ? draw.constant_alpha / 255.0 : 1.0);
  painter_.setCompositionMode(draw.blend ? QPainter::CompositionMode_SourceOver : composition_for(draw.rop));
  painter_.drawImage(QPointF(0, 0), picture);
  painter_.restore();
}

namespace {

// A rectangle of device-independent pixels in the device's own pixels.
QRect in_device_pixels(const QRect& r, qreal ratio) {
  auto scaled = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
  return QRect(QPoint(scaled(r.left()), scaled(r.top())),
               QPoint(scaled(r.right() + 1) - 1, scaled(r.bottom() + 1) - 1));
}

}  // namespace

// On a screen with more pixels than the window's coordinates count, the
// bitmap is resampled at the screen's pixels: a picture drawn from more
// pixels than the window's stays as sharp as the screen, not a magnified
// copy of a window-sized one.
void QtCanvas::draw_window(const emf::ImageDraw& draw, const QRect& dest, bool mirror_x, bool mirror_y) {
  const QPaintDevice* device = painter_.device();
  const QRect window_visible = device ? dest.intersected(QRect(0, 0, device->width(), device->height())) : QRect();
  if (window_visible.isEmpty()) return;
  const qreal ratio = device->devicePixelRatio();
  const QRect target = in_device_pixels(dest, ratio), visible = in_device_pixels(window_visible, ratio);
  if (visible.isEmpty() || static_cast<qint64>(visible.width()) * visible.height() > kMaxTemporaryPixels) return;
  const emf::TargetWindow source_window = windows_for(target, visible, mirror_x, mirror_y).second;
  const bool keep_alpha = draw.blend && draw.per_pixel_alpha;
  QImage picture(visible.size(), keep_alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  if (picture.isNull() ||
      !emf::resample(*draw.dib, draw.source, target.width(), target.height(), source_window, draw.filter, keep_alpha,
                     reinterpret_cast<std::uint32_t*>(picture.bits()), static_cast<std::size_t>(picture.bytesPerLine() / 4)))
    return;
  if (mirror_x || mirror_y) picture = picture.mirrored(mirror_x, mirror_y);
  painter_.save();
  painter_.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio) * picture_transform());
  painter_.setOpacity(draw.blend ? draw.constant_alpha / 255.0 : 1.0);
  painter_.setCompositionMode(draw.blend ? QPainter::CompositionMode_SourceOver : composition_for(draw.rop));
  painter_.drawImage(visible.topLeft(), picture);
  painter_.restore();
}

void QtCanvas::text(const emf::TextDraw& draw) {
  if ((draw.text.empty() && !draw.fill_box) || !reasonable(draw.origin) || !(std::fabs(draw.height) < kFarthest)) return;
  for (const emf::PointF& corner : draw.box)
    if (!reasonable(corner)) return;
  const QString text = QString::fromUtf16(draw.text.data(), static_cast<qsizetype>(draw.text.size()));
  QFont font = font_for(draw.face, draw.height, draw.weight, draw.italic);
  font.setUnderline(draw.underline);
  font.setStrikeOut(draw.strike_out);
  const QFontMetricsF metrics(font);

  painter_.save();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setTransform(picture_transform());
  const QPolygonF box({QPointF(draw.box[0].x, draw.box[0].y), QPointF(draw.box[1].x, draw.box[1].y),
                       QPointF(draw.box[2].x, draw.box[2].y), QPointF(draw.box[3].x, draw.box[3].y)});
  if (draw.fill_box) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(to_qcolor(draw.background));
    painter_.drawPolygon(box);
  }
  if (draw.clipped) {
    QPainterPath clip;
    clip.addPolygon(box);
    painter_.setClipPath(clip, Qt::IntersectClip);
  }
  double width = 0;
  if (draw.advances.size() == draw.text.size()) for (double a : draw.advances) width += a;
  else width = metrics.horizontalAdvance(text);
  // The reference point on the text's box, by the alignment bits.
  double x = 0, y = metrics.ascent();
  if ((draw.align & kTaCentre) == kTaCentre) x = -width / 2;
  else if (draw.align & kTaRight) x = -width;
  if ((draw.align & kTaBaseline) == kTaBaseline) y = 0;
  else if (draw.align & kTaBottom) y = -metrics.descent();
  painter_.translate(draw.origin.x, draw.origin.y);
  painter_.rotate(-draw.angle);
  painter_.setFont(font);
  if (draw.opaque) painter_.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()), to_qcolor(draw.background));
  painter_.setPen(to_qcolor(draw.colour));
  if (draw.advances.size() == draw.text.size()) {
    double pen = x;
    for (std::size_t i = 0; i < draw.text.size(); ++i) {
      painter_.drawText(QPointF(pen, y), QString(QChar(draw.text[i])));
      pen += draw.advances[i];
    }
  } else {
    painter_.drawText(QPointF(x, y), text);
  }
  painter_.restore();
}

}  // namespace orvik::platform::qt
