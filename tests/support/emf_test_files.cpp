/*
 * Builds a bitmap record byte by byte, and logs canvas calls as plain values that a test can
 * inspect after playback. Each canvas method appends one entry to the same list, so the list keeps
 * the order across all kinds, and a filter copies out the entries of one kind.
 */
#include "support/emf_test_files.h"

#include "platform/emf/dib.h"

namespace orvik::testing {

using namespace platform::emf;

RecordBuilder stretch_dib_record(std::int32_t width, std::int32_t height, platform::Colour colour,
                                 const platform::Rect& dest) {
  const std::size_t stride = dib_stride(width, 24);
  RecordBuilder r(kStretchDIBits);
  r.rect(dest).i32(dest.left).i32(dest.top).i32(0).i32(0).i32(width).i32(height);
  // The fixed part of the record ends at byte 80, the 40-byte bitmap header follows, and the
  // pixels start at 120. A 3 × 2 bitmap has rows of 9 bytes padded to 12, so 24 bytes of pixels.
  r.u32(80).u32(40).u32(120).u32(static_cast<std::uint32_t>(stride * height)).u32(0).u32(platform::kSrcCopy);
  r.i32(dest.width()).i32(dest.height());
  r.u32(40).i32(width).i32(height).u16(1).u16(24).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x)
      r.u8(static_cast<std::uint8_t>(platform::blue_of(colour))).u8(static_cast<std::uint8_t>(platform::green_of(colour)))
          .u8(static_cast<std::uint8_t>(platform::red_of(colour)));
    for (std::size_t pad = static_cast<std::size_t>(width) * 3; pad < stride; ++pad) r.u8(0);
  }
  return r;
}

// The points of all areas run together in one list, and only their number is kept beside it. An
// empty span is logged too, with zero areas.
void LoggingCanvas::set_clip(std::span<const ClipArea> areas) {
  CanvasCall call;
  call.clip_areas = areas.size();
  for (const ClipArea& area : areas) call.points.insert(call.points.end(), area.path.points().begin(), area.path.points().end());
  calls.push_back(call);
}

// The winding flag is not logged, so a test cannot tell the two fill rules apart here.
void LoggingCanvas::fill(const Path& path, platform::Colour colour, bool) {
  CanvasCall call;
  call.kind = CanvasCall::Kind::Fill, call.points = path.points(), call.colour = colour;
  calls.push_back(call);
}

void LoggingCanvas::stroke(const Path& path, const CanvasPen& pen) {
  CanvasCall call;
  call.kind = CanvasCall::Kind::Stroke, call.points = path.points(), call.colour = pen.colour;
  call.width = pen.width;
  calls.push_back(call);
}

void LoggingCanvas::image(const ImageDraw& draw) {
  CanvasCall call;
  call.kind = CanvasCall::Kind::Image, call.points = {draw.origin, draw.x_end, draw.y_end};
  call.source = draw.source;
  call.filter = draw.filter;
  calls.push_back(call);
}

void LoggingCanvas::text(const TextDraw& draw) {
  CanvasCall call;
  call.kind = CanvasCall::Kind::Text, call.points = {draw.origin}, call.colour = draw.colour;
  call.text = draw.text;
  call.height = draw.height;
  calls.push_back(call);
}

std::vector<CanvasCall> LoggingCanvas::of(CanvasCall::Kind kind) const {
  std::vector<CanvasCall> out;
  for (const CanvasCall& c : calls)
    if (c.kind == kind) out.push_back(c);
  return out;
}

}  // namespace orvik::testing
