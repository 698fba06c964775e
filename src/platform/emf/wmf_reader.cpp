/*
 * Splits a WMF's bytes into a header and a run of records, checking each record's size against the
 * bytes left. The cursor hands out one record per call, with parameters that view the file's
 * memory, so that memory must outlive them. Finding the frame may walk the records too, but with a
 * cursor of its own, which leaves the playback's position alone.
 */
#include "platform/emf/wmf_reader.h"

#include "platform/emf/wmf_records.h"
#include "platform/winres/byte_reader.h"

namespace orvik::platform::emf {
namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::uint16_t kHeaderWords = 9;
constexpr std::uint16_t kMemoryMetafile = 1, kDiskMetafile = 2;
constexpr std::uint16_t kVersion1 = 0x0100, kVersion3 = 0x0300;
constexpr std::uint32_t kRecordHeadWords = 3;  // size (two words) and function

}  // namespace

std::optional<WmfHeader> read_wmf_header(std::span<const std::uint8_t> file) {
  winres::ByteReader in(file);
  WmfHeader header;
  std::uint32_t key = 0;
  if (!in.u32(key)) return std::nullopt;
  if (key == kPlaceableKey) {
    std::uint16_t handle = 0;
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    if (!in.u16(handle) || !in.i16(left) || !in.i16(top) || !in.i16(right) || !in.i16(bottom)) return std::nullopt;
    // The inch count, a reserved word and the checksum are not needed to draw.
    if (!in.seek(kPlaceableSize)) return std::nullopt;
    // Negative sizes are kept: left 100 and right 20 give a width of -80. Only a zero size is
    // refused, when the frame is read.
    header.placeable_box = WmfFrame{left, top, right - left, bottom - top};
  } else if (!in.seek(0)) {
    return std::nullopt;
  }
  const std::size_t start = in.offset();
  std::uint16_t type = 0, words = 0, version = 0;
  if (!in.u16(type) || !in.u16(words) || !in.u16(version)) return std::nullopt;
  if ((type != kMemoryMetafile && type != kDiskMetafile) || words != kHeaderWords ||
      (version != kVersion1 && version != kVersion3))
    return std::nullopt;
  if (!in.seek(start + kHeaderWords * 2)) return std::nullopt;
  header.records_at = in.offset();
  return header;
}

std::optional<WmfRecord> WmfRecordCursor::next() {
  if (done_) return std::nullopt;
  winres::ByteReader in(file_);
  WmfRecord record;
  if (!in.seek(offset_) || in.remaining() == 0) {
    done_ = true;
    return std::nullopt;
  }
  // The minimum of three words keeps the subtraction from wrapping and the offset moving forward.
  // Comparing in words avoids a product that could overflow: with 7 bytes remaining, 3 parameter
  // words fit, so a size of 6 passes and 7 fails.
  if (!in.u32(record.words) || !in.u16(record.function) || record.words < kRecordHeadWords ||
      record.words - kRecordHeadWords > in.remaining() / 2) {
    done_ = malformed_ = true;
    return std::nullopt;
  }
  const std::size_t params = (record.words - kRecordHeadWords) * std::size_t{2};
  record.params = file_.subspan(in.offset(), params);
  offset_ = in.offset() + params;
  // The EOF record itself is still returned; the next call ends the run.
  if (record.function == kWmfEof) done_ = true;
  return record;
}

std::optional<WmfFrame> read_wmf_frame(std::span<const std::uint8_t> file) {
  const std::optional<WmfHeader> header = read_wmf_header(file);
  if (!header) return std::nullopt;
  std::optional<WmfFrame> frame = header->placeable_box;
  if (!frame) {
    std::optional<WmfPoint> origin, extent;
    WmfRecordCursor cursor(file, *header);
    while (const std::optional<WmfRecord> record = cursor.next()) {
      if (record->function == kWmfSetWindowOrg && !origin) origin = read_wmf_point(record->params, 0);
      if (record->function == kWmfSetWindowExt && !extent) extent = read_wmf_point(record->params, 0);
      if (origin && extent) break;
    }
    // An extent is required, an origin is not: without one the window starts at 0, 0.
    if (extent) frame = WmfFrame{origin ? origin->x : 0, origin ? origin->y : 0, extent->x, extent->y};
  }
  if (!frame || frame->width == 0 || frame->height == 0) return std::nullopt;
  return frame;
}

}  // namespace orvik::platform::emf
