// Fixed-offset little-endian reads from one record. need() is asked first,
// once per record kind; reads after it stay inside the record.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/winres/byte_reader.h"

namespace orvik::platform::emf {

class RecordFields {
 public:
  explicit RecordFields(std::span<const std::uint8_t> record) : bytes_(record) {}

  std::size_t size() const { return bytes_.size(); }
  bool need(std::size_t size) const { return bytes_.size() >= size; }
  // Whether [offset, offset + length) lies inside the record.
  bool holds(std::uint64_t offset, std::uint64_t length) const {
    return offset <= bytes_.size() && length <= bytes_.size() - offset;
  }

  std::uint8_t u8(std::size_t at) const { return bytes_[at]; }
  std::uint16_t u16(std::size_t at) const { return winres::load_little_endian<std::uint16_t>(bytes_.data() + at); }
  std::int16_t i16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
  std::uint32_t u32(std::size_t at) const { return winres::load_little_endian<std::uint32_t>(bytes_.data() + at); }
  std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
  float f32(std::size_t at) const { return std::bit_cast<float>(u32(at)); }
  std::span<const std::uint8_t> span(std::size_t at, std::size_t length) const { return bytes_.subspan(at, length); }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace orvik::platform::emf
