/*
 * Reads the EMF header and cuts the file into records without copying, so each Record is a view
 * that lives only as long as the file's bytes. read_header and RecordCursor work independently:
 * the cursor starts at offset 0 and returns the header again as its first record.
 */
#include "platform/emf/file_reader.h"

#include "platform/emf/emf_records.h"
#include "platform/winres/byte_reader.h"

namespace orvik::platform::emf {
namespace {

// Header records shorter than this lack the device sizes.
constexpr std::size_t kShortestHeader = 88;

bool read_rect(winres::ByteReader& in, Rect& out) {
  std::uint32_t v[4];
  for (std::uint32_t& x : v)
    if (!in.u32(x)) return false;
  out = {static_cast<std::int32_t>(v[0]), static_cast<std::int32_t>(v[1]), static_cast<std::int32_t>(v[2]),
         static_cast<std::int32_t>(v[3])};
  return true;
}

bool read_size(winres::ByteReader& in, Size& out) {
  std::uint32_t w = 0, h = 0;
  if (!in.u32(w) || !in.u32(h)) return false;
  out = {static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
  return true;
}

}  // namespace

std::optional<Header> read_header(std::span<const std::uint8_t> file) {
  winres::ByteReader in(file);
  std::uint32_t type = 0, size = 0, signature = 0, version = 0, descriptions = 0, offset = 0, palette = 0;
  std::uint16_t reserved = 0;
  Header h;
  // The fields read below end at byte 88, so the minimum size covers them all.
  if (!in.u32(type) || !in.u32(size) || type != kHeader || size < kShortestHeader || size % 4 != 0 || size > file.size())
    return std::nullopt;
  if (!read_rect(in, h.bounds) || !read_rect(in, h.frame) || !in.u32(signature) || !in.u32(version)) return std::nullopt;
  if (signature != kSignature) return std::nullopt;
  if (!in.u32(h.bytes) || !in.u32(h.records) || !in.u16(h.handles) || !in.u16(reserved)) return std::nullopt;
  if (!in.u32(descriptions) || !in.u32(offset) || !in.u32(palette)) return std::nullopt;
  if (!read_size(in, h.device) || !read_size(in, h.millimetres)) return std::nullopt;
  return h;
}

std::optional<Record> RecordCursor::next() {
  if (done_ || malformed_) return std::nullopt;
  // A file that ends exactly after a record, without an EOF record, counts as finished and not as
  // malformed.
  if (offset_ == file_.size()) {
    done_ = true;
    return std::nullopt;
  }
  winres::ByteReader in(file_.subspan(offset_));
  std::uint32_t type = 0, size = 0;
  // The minimum of 8 also guarantees progress. Comparing with the bytes left cannot overflow, as
  // offset_ never passes the end: at offset 88 of a 100-byte file, a size of 16 exceeds the 12
  // left.
  if (!in.u32(type) || !in.u32(size) || size < 8 || size % 4 != 0 || size > file_.size() - offset_ ||
      (offset_ == 0 && type != kHeader) || (offset_ != 0 && type == kHeader)) {
    malformed_ = true;
    return std::nullopt;
  }
  Record record{type, file_.subspan(offset_, size)};
  offset_ += size;
  // The EOF record itself is still returned; bytes after it are not looked at.
  if (type == kEof) done_ = true;
  return record;
}

}  // namespace orvik::platform::emf
