// Building small EMF files record by record for the player's tests, and a
// canvas that writes down what the player asked it to draw.
#pragma once

#include <string>
#include <vector>

#include "platform/emf/canvas.h"
#include "platform/emf/emf_records.h"
#include "platform/emf/record_writer.h"

namespace orvik::testing {

using platform::emf::RecordBuilder;

// Header, `records`, EOF; the picture's bounds are 0,0 to size, one pixel
// past the picture, so that its frame (which ends at the bounds' last
// pixel) maps reference pixels one to one when played into {0, 0, size}.
inline std::vector<std::uint8_t> emf_file(std::vector<RecordBuilder> records, platform::Size size = {100, 100},
                                          std::uint16_t handles = 8) {
  platform::emf::RecordWriter writer;
  writer.include({0, 0, size.width, size.height});
  for (RecordBuilder& r : records) writer.add(std::move(r));
  return writer.finish(handles);
}

inline RecordBuilder record(std::uint32_t type, std::initializer_list<std::int32_t> fields = {}) {
  RecordBuilder r(type);
  for (std::int32_t f : fields) r.i32(f);
  return r;
}

// A 24-bit bottom-up DIB of `width` × `height` pixels of one colour,
// carried by EMR_STRETCHDIBITS into the destination rectangle.
RecordBuilder stretch_dib_record(std::int32_t width, std::int32_t height, platform::Colour colour,
                                 const platform::Rect& dest);

struct CanvasCall {
  enum class Kind { Clip, Fill, Stroke, Image, Text } kind = Kind::Clip;
  std::vector<platform::emf::PointF> points;  // path points, or an image's three corners
  platform::Colour colour = 0;
  double width = 0;                            // pen width
  std::size_t clip_areas = 0;
  std::u16string text;
  platform::emf::SourceRegion source;
  platform::emf::Filter filter = platform::emf::Filter::Nearest;
  double height = 0;                           // text height
};

class LoggingCanvas final : public platform::emf::Canvas {
 public:
  void set_clip(std::span<const platform::emf::ClipArea> areas) override;
  void fill(const platform::emf::Path& path, platform::Colour colour, bool winding) override;
  void stroke(const platform::emf::Path& path, const platform::emf::CanvasPen& pen) override;
  void image(const platform::emf::ImageDraw& draw) override;
  void text(const platform::emf::TextDraw& draw) override;

  std::vector<CanvasCall> calls;
  // The calls of one kind, in order.
  std::vector<CanvasCall> of(CanvasCall::Kind kind) const;
};

}  // namespace orvik::testing
