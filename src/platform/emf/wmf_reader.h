// Walks the records of a Windows metafile (WMF) held in memory, with or
// without the placeable header that picture programs put in front. Every
// record must lie inside the file and hold at least its size and function
// words; reading stops at the first record that breaks a rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace orvik::platform::emf {

// A rectangle in the metafile's logical units; the extent may be negative
// (a window whose y axis points up).
struct WmfFrame {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

struct WmfHeader {
  std::optional<WmfFrame> placeable_box;  // from the placeable header
  std::size_t records_at = 0;             // offset of the first record
};

struct WmfRecord {
  std::uint16_t function = 0;
  std::uint32_t words = 0;                 // the record's size as stored
  std::span<const std::uint8_t> params;    // what follows the function word
};

inline constexpr std::uint16_t kWmfEof = 0x0000;

// Nothing when the bytes do not start with a valid metafile header.
std::optional<WmfHeader> read_wmf_header(std::span<const std::uint8_t> file);

class WmfRecordCursor {
 public:
  WmfRecordCursor(std::span<const std::uint8_t> file, const WmfHeader& header)
      : file_(file), offset_(header.records_at) {}

  // The next record; nothing after the EOF record, at the end of the bytes
  // (a file may end without EOF) or at a malformed record (malformed()).
  std::optional<WmfRecord> next();
  bool malformed() const { return malformed_; }

 private:
  std::span<const std::uint8_t> file_;
  std::size_t offset_ = 0;
  bool malformed_ = false;
  bool done_ = false;
};

// The part of the logical plane the picture covers: the placeable header's
// box, else the first window origin and extent that the records set.
// Nothing when neither gives a picture of some size.
std::optional<WmfFrame> read_wmf_frame(std::span<const std::uint8_t> file);

}  // namespace orvik::platform::emf
