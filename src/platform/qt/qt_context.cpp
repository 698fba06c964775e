#include "platform/qt/qt_context.h"

#include <QFontMetrics>

#include "platform/emf/dib.h"
#include "platform/emf/recorder.h"
#include "platform/qt/qt_errors.h"
#include "platform/winres/utf16_text.h"

namespace orvik::platform::qt {
namespace {

QImage* image_of(QPainter& painter) {
  QPaintDevice* device = painter.device();
  return device != nullptr && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}

emf::PointF at(std::int32_t x, std::int32_t y) { return {static_cast<double>(x), static_cast<double>(y)}; }

// The box a GDI shape's outline runs on: right and bottom taken in by one.
std::pair<emf::PointF, emf::PointF> outline_box(const Rect& r) {
  return {at(std::min(r.left, r.right), std::min(r.top, r.bottom)),
          at(std::max(r.left, r.right) - 1, std::max(r.top, r.bottom) - 1)};
}

}  // namespace

QtContext::QtContext() = default;

QtContext::QtContext(QPainter& painter)
    : painter_(&painter), canvas_(std::make_unique<QtCanvas>(painter, image_of(painter), false)) {}

QtContext::~QtContext() { attach(nullptr); }

void QtContext::attach(QtDibSection* bitmap) {
  canvas_.reset();
  own_painter_.reset();
  painter_ = nullptr;
  bitmap_ = bitmap;
  if (bitmap == nullptr || bitmap->image() == nullptr) return;
  own_painter_ = std::make_unique<QPainter>(bitmap->image());
  painter_ = own_painter_.get();
  canvas_ = std::make_unique<QtCanvas>(*painter_, bitmap->image(), bitmap->bottom_up());
}

Selection QtContext::save(Saved previous) {
  saved_.push_back(std::move(previous));
  return {saved_.size(), 0, true};
}

Selection QtContext::select_brush(const BrushStyle& brush) { return save(std::exchange(brush_, brush)); }
Selection QtContext::select_pen(const PenStyle& pen) { return save(std::exchange(pen_, pen)); }
Selection QtContext::select_font(const FontStyle& font) { return save(std::exchange(font_, font)); }

Selection QtContext::select_bitmap(DibSection& bitmap) {
  // Only our own sections can be selected here, as GDI takes only its own.
  auto* section = dynamic_cast<QtDibSection*>(&bitmap);
  if (section == nullptr) return {};
  QtDibSection* previous = bitmap_;
  attach(section);
  return save(previous);
}

void QtContext::restore(ObjectKind, const Selection& selection) {
  const std::size_t index = selection.previous;
  if (index == 0 || index > saved_.size() || !saved_[index - 1]) return;
  Saved previous = std::move(*saved_[index - 1]);
  saved_[index - 1].reset();
  while (!saved_.empty() && !saved_.back()) saved_.pop_back();
  if (auto* brush = std::get_if<BrushStyle>(&previous)) brush_ = *brush;
  else if (auto* pen = std::get_if<PenStyle>(&previous)) pen_ = *pen;
  else if (auto* font = std::get_if<FontStyle>(&previous)) font_ = *font;
  else attach(std::get<QtDibSection*>(previous));
}

QFont QtContext::qfont() const {
  return font_for(winres::utf16_from_utf8(font_.face), font_.height, font_.weight, font_.italic);
}

void QtContext::fill_rect(const Rect& rect, Colour colour) {
  if (canvas_) canvas_->fill(emf::Path::rectangle(at(rect.left, rect.top), at(rect.right, rect.bottom)), colour, true);
}

bool QtContext::shape(const emf::Path& path) {
  if (!canvas_) return false;
  if (!brush_.null) canvas_->fill(path, brush_.colour, false);
  if (!pen_.null) canvas_->stroke(path, {static_cast<double>(pen_.width > 1 ? pen_.width : 0), pen_.colour});
  return true;
}

bool QtContext::rectangle(const Rect& rect) {
  const auto [low, high] = outline_box(rect);
  return shape(emf::Path::rectangle(low, high));
}

bool QtContext::round_rect(const Rect& rect, std::int32_t ellipse_width, std::int32_t ellipse_height) {
  // Without corners it is a rectangle; with them and without an outline,
  // GDI fills the whole rectangle rather than one pixel less.
  if (ellipse_width == 0 || ellipse_height == 0) return rectangle(rect);
  const auto [low, high] = pen_.null ? std::pair{at(rect.left, rect.top), at(rect.right, rect.bottom)} : outline_box(rect);
  return shape(emf::Path::round_rectangle(low, high, ellipse_width, ellipse_height));
}

bool QtContext::polygon(std::span<const Point> points) {
  if (points.size() < 2) return false;
  emf::Path path;
  path.move_to(at(points[0].x, points[0].y));
  for (const Point& p : points.subspan(1)) path.line_to(at(p.x, p.y));
  path.close();
  return shape(path);
}

emf::TextDraw QtContext::text_draw(Point origin, const std::string& text) const {
  emf::TextDraw draw;
  draw.text = winres::utf16_from_utf8(text);
  draw.origin = at(origin.x, origin.y);
  draw.face = winres::utf16_from_utf8(font_.face);
  draw.height = font_.height;
  draw.weight = font_.weight;
  draw.italic = font_.italic;
  draw.colour = text_colour_;
  draw.opaque = background_mode_ == BackgroundMode::Opaque;
  draw.background = background_;
  return draw;
}

bool QtContext::text_out(Point origin, const std::string& text) {
  if (!canvas_) return false;
  canvas_->text(text_draw(origin, text));
  return true;
}

Size QtContext::text_extent(const std::string& text) {
  const QFontMetrics metrics(qfont());
  return {metrics.horizontalAdvance(QString::fromUtf8(text)), metrics.height()};
}

bool QtContext::draw_text(const Rect& rect, const std::string& text, std::uint32_t flags) {
  if (!canvas_) return false;
  Point origin{rect.left, rect.top};
  // Only the height matters here; measuring the text's width would shape it.
  if ((flags & kTextSingleLine) && (flags & kTextVCentre)) origin.y += (rect.height() - QFontMetrics(qfont()).height()) / 2;
  emf::TextDraw draw = text_draw(origin, text);
  draw.clipped = true;
  draw.box[0] = at(rect.left, rect.top), draw.box[1] = at(rect.right, rect.top);
  draw.box[2] = at(rect.right, rect.bottom), draw.box[3] = at(rect.left, rect.bottom);
  canvas_->text(draw);
  return true;
}

Colour QtContext::set_text_colour(Colour colour) { return std::exchange(text_colour_, colour); }
BackgroundMode QtContext::set_background_mode(BackgroundMode mode) { return std::exchange(background_mode_, mode); }
Colour QtContext::set_background_colour(Colour colour) { return std::exchange(background_, colour); }
StretchMode QtContext::set_stretch_mode(StretchMode mode) { return std::exchange(stretch_mode_, mode); }

bool QtContext::draw_dib(const emf::DibView& dib, const Rect& dest, emf::SourceRegion source, std::uint32_t rop,
                         bool blend, std::uint8_t constant_alpha) {
  if (!canvas_) return false;
  emf::ImageDraw draw;
  draw.dib = &dib;
  draw.source = source;
  draw.origin = at(dest.left, dest.top);
  draw.x_end = at(dest.right, dest.top);
  draw.y_end = at(dest.left, dest.bottom);
  draw.filter = stretch_mode_ == StretchMode::Halftone ? emf::Filter::Area : emf::Filter::Nearest;
  draw.rop = rop;
  draw.blend = blend;
  draw.per_pixel_alpha = blend;
  draw.constant_alpha = constant_alpha;
  canvas_->image(draw);
  return true;
}

int QtContext::stretch_dib_bits(const Rect& dest, const Rect& source, const void* bits, std::span<const std::uint8_t> info,
                                std::uint32_t rop) {
  const std::optional<emf::DibLayout> layout = emf::read_dib_layout(info);
  if (!layout || bits == nullptr) return set_error(kErrorInvalidParameter), kGdiError;
  const std::optional<emf::DibView> dib =
      emf::read_dib(info, {static_cast<const std::uint8_t*>(bits), layout->bits_size});
  if (!dib) return set_error(kErrorInvalidParameter), kGdiError;
  // Rows of a bottom-up bitmap are counted from its bottom.
  emf::SourceRegion region{source.left, source.top, source.width(), source.height()};
  if (dib->bottom_up) region.y = dib->height - source.bottom;
  if (!draw_dib(*dib, dest, region, rop, false, 255)) return set_error(kErrorInvalidHandle), kGdiError;
  return source.height() < 0 ? -source.height() : source.height();
}

namespace {

// The bitmap selected into a source context, as a DIB view.
std::optional<emf::DibView> selected_dib(MemoryContext& source) {
  DibSection* bitmap = source.selected_bitmap();
  if (bitmap == nullptr) return set_error(kErrorInvalidHandle), std::nullopt;
  const std::optional<emf::DibLayout> layout = emf::read_dib_layout(bitmap->info());
  std::optional<emf::DibView> dib =
      layout ? emf::read_dib(bitmap->info(), {bitmap->bits(), layout->bits_size}) : std::nullopt;
  if (!dib) set_error(kErrorInvalidParameter);
  return dib;
}

}  // namespace

bool QtContext::stretch_blt(const Rect& dest, MemoryContext& source, const Rect& source_rect, std::uint32_t rop) {
  const std::optional<emf::DibView> dib = selected_dib(source);
  if (!dib) return false;
  return draw_dib(*dib, dest, {source_rect.left, source_rect.top, source_rect.width(), source_rect.height()}, rop, false,
                  255);
}

bool QtContext::alpha_blend(const Rect& dest, MemoryContext& source, const Rect& source_rect, std::uint8_t constant_alpha) {
  const std::optional<emf::DibView> dib = selected_dib(source);
  if (!dib) return false;
  // Per-pixel alpha needs 32-bit pixels, as AlphaBlend's AC_SRC_ALPHA does.
  if (dib->bit_count != 32) return set_error(kErrorInvalidParameter), false;
  return draw_dib(*dib, dest, {source_rect.left, source_rect.top, source_rect.width(), source_rect.height()}, kSrcCopy,
                  true, constant_alpha);
}

}  // namespace orvik::platform::qt

namespace orvik::platform {

std::unique_ptr<MemoryContext> create_memory_context() { return std::make_unique<qt::QtContext>(); }

}  // namespace orvik::platform
