/*
 * Assembles EMF records byte by byte and wraps them into a complete file. A RecordBuilder starts
 * with its type and a size of zero and gathers fields low byte first; RecordWriter pads it, fills
 * in the size and appends it to the body. Bounds are gathered separately through include(), so a
 * caller has to report what its records cover. finish() builds the header last, because it states
 * the totals, and leaves the writer unchanged.
 */
#include "platform/emf/record_writer.h"

#include <algorithm>
#include <bit>

#include "platform/emf/emf_records.h"

namespace orvik::platform::emf {
namespace {

// Where the EOF record's (empty) palette would start: after its two counts.
constexpr std::uint32_t kEofPaletteOffset = 16;

// Device pixels to hundredths of a millimetre. Wine's GDI overflows 32
// bits here for pictures wider than about 80,000 pixels; this does not.
std::int32_t to_frame(std::int32_t pixels, std::int32_t millimetres, std::int32_t device) {
  // Multiplies in 64 bits before dividing, so precision is lost once: pixel 1919 on the reference
  // width gives 1919 * 508 * 100 / 1920 = 50773.
  return static_cast<std::int32_t>(std::int64_t{pixels} * millimetres * 100 / device);
}

}  // namespace

Rect frame_of_bounds(const Rect& bounds, Size device, Size millimetres) {
  return {to_frame(bounds.left, millimetres.width, device.width), to_frame(bounds.top, millimetres.height, device.height),
          to_frame(bounds.right, millimetres.width, device.width),
          to_frame(bounds.bottom, millimetres.height, device.height)};
}

RecordBuilder::RecordBuilder(std::uint32_t type) { u32(type).u32(0); }

RecordBuilder& RecordBuilder::u8(std::uint8_t v) {
  bytes_.push_back(v);
  return *this;
}
// Low byte first whatever the host's byte order: 0x1234 is stored as 34 12. The wider writers are
// built on this one.
RecordBuilder& RecordBuilder::u16(std::uint16_t v) { return u8(static_cast<std::uint8_t>(v)).u8(static_cast<std::uint8_t>(v >> 8)); }
RecordBuilder& RecordBuilder::u32(std::uint32_t v) {
  return u16(static_cast<std::uint16_t>(v)).u16(static_cast<std::uint16_t>(v >> 16));
}
RecordBuilder& RecordBuilder::f32(float v) { return u32(std::bit_cast<std::uint32_t>(v)); }
RecordBuilder& RecordBuilder::bytes(std::span<const std::uint8_t> data) {
  bytes_.insert(bytes_.end(), data.begin(), data.end());
  return *this;
}
RecordBuilder& RecordBuilder::pad() {
  while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  return *this;
}

// Pads before measuring, so the stored size counts the padding: a record of 13 bytes is stored as
// 16. The size goes into bytes 4 to 7, which the constructor reserved.
const std::vector<std::uint8_t>& RecordWriter::seal(RecordBuilder& record) {
  record.pad();
  const auto size = static_cast<std::uint32_t>(record.bytes_.size());
  for (int i = 0; i < 4; ++i) record.bytes_[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
  return record.bytes_;
}

void RecordWriter::add(RecordBuilder record) {
  const std::vector<std::uint8_t>& bytes = seal(record);
  body_.insert(body_.end(), bytes.begin(), bytes.end());
  ++records_;
}

void RecordWriter::include(const Rect& r) {
  // Sorts the edges first; a mirrored rectangle would otherwise shrink or miss the union.
  const Rect n{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
  if (!bounds_) {
    bounds_ = n;
    return;
  }
  bounds_ = Rect{std::min(bounds_->left, n.left), std::min(bounds_->top, n.top), std::max(bounds_->right, n.right),
                 std::max(bounds_->bottom, n.bottom)};
}

std::vector<std::uint8_t> RecordWriter::finish(std::uint16_t handles) const {
  // An empty picture has GDI's empty bounds; its frame is empty too.
  const Rect bounds = bounds_.value_or(Rect{0, 0, -1, -1});
  const Size px = kReferencePixels, mm = kReferenceMillimetres;
  // For the empty bounds the -1 edges become -26, still left of and above zero, so the frame stays
  // empty.
  const Rect frame = frame_of_bounds(bounds, px, mm);

  RecordBuilder eof(kEof);
  // EOF ends with its own size repeated, which lets a reader find the record from the end of the
  // file.
  eof.u32(0).u32(kEofPaletteOffset).u32(kEofSize);
  const std::size_t total = kHeaderSize + body_.size() + kEofSize;

  RecordBuilder header(kHeader);
  header.rect(bounds).rect(frame).u32(kSignature).u32(kVersion);
  // The two extra records are the header and EOF, which add() did not count.
  header.u32(static_cast<std::uint32_t>(total)).u32(static_cast<std::uint32_t>(records_ + 2));
  header.u16(handles).u16(0);
  header.u32(0).u32(0).u32(0);  // no description, no palette
  header.i32(px.width).i32(px.height).i32(mm.width).i32(mm.height);
  header.u32(0).u32(0).u32(0);  // no pixel format, not OpenGL
  // The device size once more, in micrometres: 508 mm is 508000.
  header.i32(mm.width * 1000).i32(mm.height * 1000);

  std::vector<std::uint8_t> file;
  file.reserve(total);
  const std::vector<std::uint8_t>& head = seal(header);
  file.insert(file.end(), head.begin(), head.end());
  file.insert(file.end(), body_.begin(), body_.end());
  const std::vector<std::uint8_t>& end = seal(eof);
  file.insert(file.end(), end.begin(), end.end());
  return file;
}

}  // namespace orvik::platform::emf
