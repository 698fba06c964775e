// Walks the records of an EMF file held in memory. Every record must lie
// inside the file, be at least 8 bytes and a multiple of 4; the first must
// be a valid header. Reading stops at the first record that breaks a rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/drawing.h"

namespace orvik::platform::emf {

struct Header {
  Rect bounds;        // inclusive, reference-device pixels
  Rect frame;         // inclusive, hundredths of a millimetre
  std::uint32_t bytes = 0;
  std::uint32_t records = 0;
  std::uint16_t handles = 0;
  Size device;        // reference device in pixels
  Size millimetres;   // and in millimetres
};

struct Record {
  std::uint32_t type = 0;
  std::span<const std::uint8_t> bytes;  // the whole record, type and size included
};

// Nothing when the file does not start with a valid header record.
std::optional<Header> read_header(std::span<const std::uint8_t> file);

class RecordCursor {
 public:
  explicit RecordCursor(std::span<const std::uint8_t> file) : file_(file) {}

  // The next record; nothing at the end of the file, after the EOF record,
  // or at a malformed record (then malformed() is true).
  std::optional<Record> next();
  bool malformed() const { return malformed_; }

 private:
  std::span<const std::uint8_t> file_;
  std::size_t offset_ = 0;
  bool malformed_ = false;
  bool done_ = false;
};

}  // namespace orvik::platform::emf
