// Builds an EMF file in memory: records are appended as they are made, and
// the header (bounds, frame, sizes, record and handle counts) and the EOF
// record are added when the file is finished.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/drawing.h"

namespace orvik::platform::emf {

// The reference device our recordings describe: a 1920 × 1440 screen at
// 96 pixels per inch, whose size in millimetres (508 × 381) is exact.
inline constexpr Size kReferencePixels{1920, 1440};
inline constexpr Size kReferenceMillimetres{508, 381};

// The picture frame GDI writes for inclusive device bounds when the
// recording was given none: each edge in hundredths of a millimetre,
// truncated toward zero, so the frame is inclusive as the bounds are.
// Both device sizes must be positive.
Rect frame_of_bounds(const Rect& bounds, Size device, Size millimetres);

class RecordBuilder {
 public:
  explicit RecordBuilder(std::uint32_t type);

  RecordBuilder& u8(std::uint8_t v);
  RecordBuilder& u16(std::uint16_t v);
  RecordBuilder& u32(std::uint32_t v);
  RecordBuilder& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
  RecordBuilder& f32(float v);
  RecordBuilder& rect(const Rect& r) { return i32(r.left).i32(r.top).i32(r.right).i32(r.bottom); }
  RecordBuilder& bytes(std::span<const std::uint8_t> data);
  // Zero bytes up to the next multiple of 4.
  RecordBuilder& pad();
  std::size_t size() const { return bytes_.size(); }

 private:
  friend class RecordWriter;
  std::vector<std::uint8_t> bytes_;
};

class RecordWriter {
 public:
  // Pads the record, stores its size and appends it.
  void add(RecordBuilder record);
  // Widens the picture's bounds by an inclusive device rectangle.
  void include(const Rect& inclusive);
  std::size_t records() const { return records_; }

  // The whole file: header, the records added, EOF. `handles` counts the
  // object table including its unused entry 0.
  std::vector<std::uint8_t> finish(std::uint16_t handles) const;

 private:
  static const std::vector<std::uint8_t>& seal(RecordBuilder& record);

  std::vector<std::uint8_t> body_;
  std::size_t records_ = 0;
  std::optional<Rect> bounds_;
};

}  // namespace orvik::platform::emf
