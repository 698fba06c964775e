// A drawing context that records what is drawn as EMF records, in
// reference-device pixels with no mapping (MM_TEXT), and writes the file
// when it is finished. Objects selected through SelectedObject become
// create/select/delete records, as on a GDI recording context.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/emf/cutout_picture.h"
#include "platform/emf/record_writer.h"

namespace orvik::platform::emf {

// Text size and the advance of each UTF-16 unit for a font, which only the
// backend's font engine knows.
struct TextMetrics {
  Size extent;
  std::vector<std::int32_t> advances;
};
using TextMeasure = std::function<TextMetrics(const FontStyle& font, const std::u16string& text)>;

class Recorder final : public DrawingContext {
 public:
  // Without a measure, text is taken as half as wide as it is high.
  explicit Recorder(TextMeasure measure = {});

  void fill_rect(const Rect& rect, Colour colour) override;
  bool rectangle(const Rect& rect) override;
  bool round_rect(const Rect& rect, std::int32_t ellipse_width, std::int32_t ellipse_height) override;
  bool polygon(std::span<const Point> points) override;
  bool text_out(Point origin, const std::string& text) override;
  Size text_extent(const std::string& text) override;
  bool draw_text(const Rect& rect, const std::string& text, std::uint32_t flags) override;
  Colour set_text_colour(Colour colour) override;
  BackgroundMode set_background_mode(BackgroundMode mode) override;
  StretchMode set_stretch_mode(StretchMode mode) override;
  int stretch_dib_bits(const Rect& dest, const Rect& source, const void* bits, std::span<const std::uint8_t> info,
                       std::uint32_t rop) override;
  bool stretch_blt(const Rect& dest, MemoryContext& source, const Rect& source_rect, std::uint32_t rop) override;
  bool alpha_blend(const Rect& dest, MemoryContext& source, const Rect& source_rect,
                   std::uint8_t constant_alpha) override;

  // The picture stretched onto `dest` inside a clip path around its opaque
  // pixels, as SaveDC, the path, SelectClipPath, StretchDIBits and
  // RestoreDC; nothing when no pixel is opaque.
  void cutout(const Rect& dest, const CutoutPicture& picture);

  // The complete file: header, records, EOF.
  std::vector<std::uint8_t> finish() const;

 private:
  Selection select_brush(const BrushStyle& brush) override;
  Selection select_pen(const PenStyle& pen) override;
  Selection select_font(const FontStyle& font) override;
  void restore(ObjectKind kind, const Selection& selection) override;

  std::uint32_t take_slot();
  Selection select_created(std::uint32_t& current, std::uint32_t slot);
  void select(std::uint32_t object);
  bool add_text(Point origin, const std::u16string& text, const Rect* clip);
  // Bounds of a shape drawn with the selected pen: the rectangle's pixels.
  void include_shape(const Rect& rect);

  TextMeasure measure_;
  RecordWriter writer_;
  std::vector<bool> used_slots_{false};  // entry 0 is never used
  std::size_t handles_ = 1;
  std::uint32_t brush_;
  std::uint32_t pen_;
  std::uint32_t font_;
  FontStyle font_style_;
  Colour text_colour_ = 0;
  BackgroundMode background_mode_ = BackgroundMode::Opaque;
  StretchMode stretch_mode_ = StretchMode::BlackOnWhite;
};

}  // namespace orvik::platform::emf
