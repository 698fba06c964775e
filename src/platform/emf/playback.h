// The state of one playback: the device context a GDI player keeps (object
// table, mapping, colours, modes, position, clip, saved states) and the
// handlers of the record kinds, split over playback_*.cpp by subject.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/emf/canvas.h"
#include "platform/emf/file_reader.h"
#include "platform/emf/record_fields.h"

namespace orvik::platform::emf {

struct LogPen {
  std::uint32_t style = 0;  // full style word
  std::int32_t width = 0;   // logical units
  Colour colour = 0;
  bool null() const { return (style & 0xF) == 5; }
};

struct LogBrush {
  bool null = false;
  Colour colour = 0xFFFFFF;
};

struct LogFont {
  std::int32_t height = 0, escapement = 0, weight = 400;
  bool italic = false, underline = false, strike_out = false;
  std::u16string face;
};

struct GdiObject {
  enum class Kind { Pen, Brush, Font, Other } kind = Kind::Other;
  LogPen pen;
  LogBrush brush;
  LogFont font;
};

struct DcState {
  Transform world;
  std::uint32_t map_mode = 1;
  PointF window_origin, viewport_origin;
  PointF window_extent{1, 1}, viewport_extent{1, 1};
  LogPen pen;
  LogBrush brush;
  LogFont font;
  Colour text_colour = 0, background = 0xFFFFFF;
  std::uint32_t background_mode = 2, fill_mode = 1, text_align = 0, stretch_mode = 1;
  std::uint32_t arc_direction = 1;  // counter-clockwise
  PointF position;  // logical
  std::vector<ClipArea> clip;
};

// Saves beyond this many are not kept: a file may save without end.
inline constexpr std::size_t kMaxSavedStates = 1024;

// Bitmaps that the player composes itself (gradients, masked copies) are
// passed over when larger than this many pixels: a file may claim any size.
inline constexpr std::int64_t kMaxComposedPixels = 2048ll * 2048;

// How a record handler ended: drawn or passed over, or the record is broken.
enum class Step { Ok, Malformed };

class Playback {
 public:
  Playback(const Header& header, Canvas& canvas, const Rect& target);
  Step record(const Record& record);

 private:
  // playback.cpp: state, mapping, objects, clipping.
  Step state_record(std::uint32_t type, const RecordFields& f, bool& handled);
  Step object_record(std::uint32_t type, const RecordFields& f, bool& handled);
  Step clip_record(std::uint32_t type, const RecordFields& f, bool& handled);
  Transform full() const;  // logical to canvas pixels
  PointF device(PointF logical) const;
  void set_map_mode(std::uint32_t mode);
  void fit_isotropic();
  void apply_clip(std::vector<ClipArea> areas, std::uint32_t mode);
  // Region data (RGNDATA) in reference-device pixels, as canvas paths.
  std::optional<Path> region(const RecordFields& f, std::size_t at, std::size_t length) const;

  // playback_shapes.cpp: lines, polygons, shapes, paths.
  Step shape_record(std::uint32_t type, const RecordFields& f, bool& handled);
  Step poly_record(std::uint32_t type, const RecordFields& f);
  Step path_record(std::uint32_t type, const RecordFields& f, bool& handled);
  void draw(const Path& device_path, bool fill, bool stroke);
  void stroke_only(const Path& device_path) { draw(device_path, false, true); }
  CanvasPen canvas_pen() const;
  // The device box of a logical rectangle with GDI's inclusive right and
  // bottom edge taken off, as a shape's outline runs.
  std::pair<PointF, PointF> shape_box(const RecordFields& f, std::size_t at) const;

  // playback_arcs.cpp: arcs, chords, pies.
  Step arc_record(std::uint32_t type, const RecordFields& f, bool& handled);

  // playback_text.cpp
  Step text_record(std::uint32_t type, const RecordFields& f);

  // playback_bitmaps.cpp
  Step bitmap_record(std::uint32_t type, const RecordFields& f, bool& handled);
  Step set_dibits_to_device(const RecordFields& f);
  Step fill_pattern(const RecordFields& f, std::uint32_t rop, std::int32_t x, std::int32_t y, std::int32_t w,
                    std::int32_t h);
  Step draw_dib(const RecordFields& f, std::size_t bmi_at, std::size_t bits_at, SourceRegion source,
                bool bottom_up_source, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                std::uint32_t rop, bool blend, std::uint8_t constant_alpha, bool per_pixel_alpha);

  // playback_gradients.cpp
  Step gradient_record(const RecordFields& f);

  // playback_blits.cpp: MaskBlt and PlgBlt.
  struct MaskedBlit;
  Step blit_record(std::uint32_t type, const RecordFields& f, bool& handled);
  Step masked_blit(const RecordFields& f, const MaskedBlit& blit);

  static PointF snap(PointF p);

  const Header header_;
  Canvas& canvas_;
  Transform playback_;  // reference-device pixels to canvas pixels
  DcState dc_;
  std::vector<DcState> saved_;
  std::unordered_map<std::uint32_t, GdiObject> objects_;
  std::optional<Path> building_path_;  // between BeginPath and EndPath, device pixels
  Path path_;                          // the last completed path
};

}  // namespace orvik::platform::emf
