// A cursor over untrusted little-endian bytes: every read checks the bounds
// and answers false instead of reading past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace orvik::platform::winres {

// The little-endian value of the sizeof(T) bytes at `at`; the caller has
// made sure that they are there. The one place that composes such values.
template <typename T>
T load_little_endian(const std::uint8_t* at) {
  T value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(at[i]) << (8 * i));
  return value;
}

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return bytes_.size() - offset_; }

  bool seek(std::size_t offset) {
    if (offset > bytes_.size()) return false;
    offset_ = offset;
    return true;
  }
  bool skip(std::size_t count) { return count <= remaining() && seek(offset_ + count); }
  // Moves forward to the next multiple of `unit`, counted from the start.
  bool align(std::size_t unit) { return skip((unit - offset_ % unit) % unit); }

  bool u8(std::uint8_t& out) { return read(out); }
  bool u16(std::uint16_t& out) { return read(out); }
  bool u32(std::uint32_t& out) { return read(out); }
  bool u64(std::uint64_t& out) { return read(out); }
  bool i16(std::int16_t& out) {
    std::uint16_t raw = 0;
    if (!read(raw)) return false;
    out = static_cast<std::int16_t>(raw);
    return true;
  }
  bool peek_u16(std::uint16_t& out) const {
    if (remaining() < 2) return false;
    out = load_little_endian<std::uint16_t>(bytes_.data() + offset_);
    return true;
  }
  // A zero-terminated UTF-16 text; false when the terminator is missing.
  bool utf16z(std::u16string& out) {
    out.clear();
    for (;;) {
      std::uint16_t unit = 0;
      if (!u16(unit)) return false;
      if (unit == 0) return true;
      out.push_back(static_cast<char16_t>(unit));
    }
  }

 private:
  template <typename T>
  bool read(T& out) {
    if (remaining() < sizeof(T)) return false;
    out = load_little_endian<T>(bytes_.data() + offset_);
    offset_ += sizeof(T);
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

}  // namespace orvik::platform::winres
