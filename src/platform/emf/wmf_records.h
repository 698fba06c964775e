// Numbers of the WMF format: the record functions we read; reading the
// words of a record, and the point that most records store as y before x.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/winres/byte_reader.h"

namespace orvik::platform::emf {

enum WmfFunction : std::uint16_t {
  kWmfSaveDc = 0x001E,
  kWmfCreatePalette = 0x00F7,
  kWmfSetBkMode = 0x0102,
  kWmfSetMapMode = 0x0103,
  kWmfSetRop2 = 0x0104,
  kWmfSetPolyFillMode = 0x0106,
  kWmfSetStretchBltMode = 0x0107,
  kWmfSetTextAlign = 0x012E,
  kWmfRestoreDc = 0x0127,
  kWmfSelectObject = 0x012D,
  kWmfDibCreatePatternBrush = 0x0142,
  kWmfDeleteObject = 0x01F0,
  kWmfCreatePatternBrush = 0x01F9,
  kWmfSetBkColor = 0x0201,
  kWmfSetTextColor = 0x0209,
  kWmfSetWindowOrg = 0x020B,
  kWmfSetWindowExt = 0x020C,
  kWmfSetViewportOrg = 0x020D,
  kWmfSetViewportExt = 0x020E,
  kWmfLineTo = 0x0213,
  kWmfMoveTo = 0x0214,
  kWmfCreatePenIndirect = 0x02FA,
  kWmfCreateFontIndirect = 0x02FB,
  kWmfCreateBrushIndirect = 0x02FC,
  kWmfPolygon = 0x0324,
  kWmfPolyline = 0x0325,
  kWmfEllipse = 0x0418,
  kWmfRectangle = 0x041B,
  kWmfPolyPolygon = 0x0538,
  kWmfTextOut = 0x0521,
  kWmfRoundRect = 0x061C,
  kWmfPatBlt = 0x061D,
  kWmfCreateRegion = 0x06FF,
  kWmfDibBitBlt = 0x0940,
  kWmfExtTextOut = 0x0A32,
  kWmfDibStretchBlt = 0x0B41,
  kWmfStretchDib = 0x0F43,
};

// Reads the 16-bit words of a record's parameters, each as the signed or
// unsigned value it stands for.
class WmfWords {
 public:
  explicit WmfWords(std::span<const std::uint8_t> params) : params_(params) {}
  bool has(std::size_t words) const { return params_.size() / 2 >= words; }
  std::uint16_t u16(std::size_t word) const { return winres::load_little_endian<std::uint16_t>(at(word)); }
  std::int32_t i16(std::size_t word) const { return static_cast<std::int16_t>(u16(word)); }
  std::uint32_t u32(std::size_t word) const { return winres::load_little_endian<std::uint32_t>(at(word)); }
  std::span<const std::uint8_t> from(std::size_t word) const { return params_.subspan(word * 2); }

 private:
  const std::uint8_t* at(std::size_t word) const { return params_.data() + word * 2; }
  std::span<const std::uint8_t> params_;
};

struct WmfPoint {
  std::int32_t x = 0, y = 0;
};

// The point stored at `at` as y, then x; nothing when it is not there.
inline std::optional<WmfPoint> read_wmf_point(std::span<const std::uint8_t> params, std::size_t at) {
  winres::ByteReader in(params);
  std::int16_t x = 0, y = 0;
  if (!in.seek(at) || !in.i16(y) || !in.i16(x)) return std::nullopt;
  return WmfPoint{x, y};
}

}  // namespace orvik::platform::emf
