// The drawing context of the Linux backend: a QPainter on the DIB section
// selected into a memory context, or on a window's painter. It keeps GDI's
// selection model (one brush, pen and font at a time, restored in order).
#pragma once

#include <QFont>
#include <QPainter>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/drawing.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_dib_section.h"

namespace orvik::platform::qt {

class QtContext final : public MemoryContext {
 public:
  // A memory context: draws nothing until a bitmap is selected.
  QtContext();
  // Draws through a painter that the caller keeps active for our lifetime,
  // in the coordinates of the painter's device (its own transform is not
  // used).
  explicit QtContext(QPainter& painter);
  ~QtContext() override;

  void fill_rect(const Rect& rect, Colour colour) override;
  bool rectangle(const Rect& rect) override;
  bool round_rect(const Rect& rect, std::int32_t ellipse_width, std::int32_t ellipse_height) override;
  bool polygon(std::span<const Point> points) override;
  bool text_out(Point origin, const std::string& text) override;
  Size text_extent(const std::string& text) override;
  bool draw_text(const Rect& rect, const std::string& text, std::uint32_t flags) override;
  Colour set_text_colour(Colour colour) override;
  BackgroundMode set_background_mode(BackgroundMode mode) override;
  // The colour of the box behind text drawn in opaque mode.
  Colour set_background_colour(Colour colour);
  StretchMode set_stretch_mode(StretchMode mode) override;
  int stretch_dib_bits(const Rect& dest, const Rect& source, const void* bits, std::span<const std::uint8_t> info,
                       std::uint32_t rop) override;
  bool stretch_blt(const Rect& dest, MemoryContext& source, const Rect& source_rect, std::uint32_t rop) override;
  bool alpha_blend(const Rect& dest, MemoryContext& source, const Rect& source_rect,
                   std::uint8_t constant_alpha) override;
  DibSection* selected_bitmap() const override { return bitmap_; }

  // Where metafiles are played; null while there is nothing to draw on.
  QtCanvas* canvas() { return canvas_.get(); }

 private:
  using Saved = std::variant<BrushStyle, PenStyle, FontStyle, QtDibSection*>;

  Selection select_brush(const BrushStyle& brush) override;
  Selection select_pen(const PenStyle& pen) override;
  Selection select_font(const FontStyle& font) override;
  Selection select_bitmap(DibSection& bitmap) override;
  void restore(ObjectKind kind, const Selection& selection) override;

  Selection save(Saved previous);
  void attach(QtDibSection* bitmap);
  QFont qfont() const;
  // Draws a shape's inside with the brush and its outline with the pen.
  bool shape(const emf::Path& inside_and_outline);
  bool draw_dib(const emf::DibView& dib, const Rect& dest, emf::SourceRegion source, std::uint32_t rop, bool blend,
                std::uint8_t constant_alpha);
  emf::TextDraw text_draw(Point origin, const std::string& text) const;

  QtDibSection* bitmap_ = nullptr;
  std::unique_ptr<QPainter> own_painter_;
  QPainter* painter_ = nullptr;
  std::unique_ptr<QtCanvas> canvas_;
  std::vector<std::optional<Saved>> saved_;
  BrushStyle brush_ = BrushStyle::Solid(0xFFFFFF);
  PenStyle pen_ = PenStyle::Solid(0);
  FontStyle font_;
  Colour text_colour_ = 0;
  Colour background_ = 0xFFFFFF;
  BackgroundMode background_mode_ = BackgroundMode::Opaque;
  StretchMode stretch_mode_ = StretchMode::BlackOnWhite;
};

}  // namespace orvik::platform::qt
