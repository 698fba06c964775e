#include "platform/emf/wmf_translation.h"

#include "platform/emf/dib.h"
#include "platform/emf/emf_records.h"
#include "platform/emf/wmf_records.h"

namespace orvik::platform::emf {
namespace {

// Reads the 16-bit words of a record's parameters, each as the signed or
// unsigned value it stands for.
class Words {
 public:
  explicit Words(std::span<const std::uint8_t> params) : params_(params) {}
  bool has(std::size_t words) const { return params_.size() / 2 >= words; }
  std::uint16_t u16(std::size_t word) const { return winres::load_little_endian<std::uint16_t>(at(word)); }
  std::int32_t i16(std::size_t word) const { return static_cast<std::int16_t>(u16(word)); }
  std::uint32_t u32(std::size_t word) const { return winres::load_little_endian<std::uint32_t>(at(word)); }
  std::span<const std::uint8_t> from(std::size_t word) const { return params_.subspan(word * 2); }

 private:
  const std::uint8_t* at(std::size_t word) const { return params_.data() + word * 2; }
  std::span<const std::uint8_t> params_;
};

RecordBuilder value_record(std::uint32_t type, std::uint32_t value) {
  RecordBuilder r(type);
  r.u32(value);
  return r;
}

RecordBuilder point_record(std::uint32_t type, std::int32_t x, std::int32_t y) {
  RecordBuilder r(type);
  r.i32(x).i32(y);
  return r;
}

constexpr std::uint32_t emf_index(std::uint16_t slot) { return std::uint32_t{slot} + 1; }

// Points stored as x, y pairs of 16-bit words, as the EMF 16-bit records
// store them too.
bool add_points(RecordBuilder& r, const Words& w, std::size_t first_word, std::uint64_t count) {
  if (!w.has(first_word + count * 2)) return false;
  r.bytes(w.from(first_word).first(static_cast<std::size_t>(count) * 4));
  return true;
}

// The EMF bitmap fields (offset and size of header and bits) of the packed
// DIB that ends a WMF record, which the EMF record carries at `data_at`.
// Nothing when the DIB's header cannot be read.
struct DibFields {
  std::span<const std::uint8_t> dib;
  std::size_t info_size = 0;
};

std::optional<DibFields> dib_fields(std::span<const std::uint8_t> dib) {
  const std::optional<DibLayout> layout = read_dib_layout(dib);
  if (!layout || layout->info_size > dib.size()) return std::nullopt;
  return DibFields{dib, layout->info_size};
}

RecordBuilder& add_bitmap_fields(RecordBuilder& r, std::uint32_t data_at, const DibFields* dib) {
  if (dib == nullptr) return r.u32(0).u32(0).u32(0).u32(0);
  const auto info = static_cast<std::uint32_t>(dib->info_size);
  const auto bits = static_cast<std::uint32_t>(dib->dib.size() - dib->info_size);
  return r.u32(data_at).u32(info).u32(data_at + info).u32(bits);
}

constexpr std::uint32_t kStretchDibitsData = 80, kBitBltData = 100, kStretchBltData = 108;
constexpr std::uint32_t kDibRgbColours = 0;

}  // namespace

bool WmfTranslation::add(const WmfRecord& record) {
  bool handled = false;
  for (auto part : {&WmfTranslation::state, &WmfTranslation::object, &WmfTranslation::shape, &WmfTranslation::bitmap}) {
    const bool ok = (this->*part)(record, handled);
    if (handled) return ok;
  }
  return true;
}

bool WmfTranslation::state(const WmfRecord& record, bool& handled) {
  const Words w(record.params);
  handled = true;
  auto value = [&](std::uint32_t type, bool colour) {
    if (!w.has(colour ? 2 : 1)) return false;
    out_.add(value_record(type, colour ? w.u32(0) : w.u16(0)));
    return true;
  };
  auto point = [&](std::uint32_t type) {
    if (!w.has(2)) return false;
    out_.add(point_record(type, w.i16(1), w.i16(0)));
    return true;
  };
  switch (record.function) {
    case kWmfSetBkColor: return value(kSetBkColor, true);
    case kWmfSetTextColor: return value(kSetTextColor, true);
    case kWmfSetBkMode: return value(kSetBkMode, false);
    case kWmfSetMapMode: return value(kSetMapMode, false);
    case kWmfSetRop2: return value(kSetRop2, false);
    case kWmfSetPolyFillMode: return value(kSetPolyFillMode, false);
    case kWmfSetStretchBltMode: return value(kSetStretchBltMode, false);
    case kWmfSetWindowOrg: return point(kSetWindowOrgEx);
    case kWmfSetWindowExt: return point(kSetWindowExtEx);
    case kWmfSetViewportOrg: return point(kSetViewportOrgEx);
    case kWmfSetViewportExt: return point(kSetViewportExtEx);
    case kWmfMoveTo: return point(kMoveToEx);
    case kWmfLineTo: return point(kLineTo);
    case kWmfSaveDc: out_.add(RecordBuilder(kSaveDC)); return true;
    case kWmfRestoreDc:
      if (!w.has(1)) return false;
      out_.add(value_record(kRestoreDC, static_cast<std::uint32_t>(w.i16(0))));
      return true;
    default: handled = false; return true;
  }
}

bool WmfTranslation::object(const WmfRecord& record, bool& handled) {
  const Words w(record.params);
  handled = true;
  switch (record.function) {
    case kWmfCreatePenIndirect: {
      if (!w.has(5)) return false;
      if (const std::optional<std::uint16_t> slot = objects_.take(WmfObjectTable::Kind::Drawn)) {
        RecordBuilder r(kCreatePen);
        r.u32(emf_index(*slot)).u32(w.u16(0)).i32(w.i16(1)).i32(0).u32(w.u32(3));
        out_.add(std::move(r));
      }
      return true;
    }
    case kWmfCreateBrushIndirect: {
      if (!w.has(4)) return false;
      if (const std::optional<std::uint16_t> slot = objects_.take(WmfObjectTable::Kind::Drawn)) {
        RecordBuilder r(kCreateBrushIndirect);
        r.u32(emf_index(*slot)).u32(w.u16(0)).u32(w.u32(1)).u32(w.u16(3));
        out_.add(std::move(r));
      }
      return true;
    }
    case kWmfCreateFontIndirect:
    case kWmfCreatePalette:
    case kWmfCreatePatternBrush:
    case kWmfDibCreatePatternBrush:
    case kWmfCreateRegion:
      objects_.take(WmfObjectTable::Kind::Ignored);
      return true;
    case kWmfSelectObject:
    case kWmfDeleteObject: {
      if (!w.has(1)) return false;
      const std::uint16_t slot = w.u16(0);
      if (objects_.at(slot) == WmfObjectTable::Kind::Drawn)
        out_.add(value_record(record.function == kWmfSelectObject ? kSelectObject : kDeleteObject, emf_index(slot)));
      if (record.function == kWmfDeleteObject) objects_.release(slot);
      return true;
    }
    default: handled = false; return true;
  }
}

bool WmfTranslation::shape(const WmfRecord& record, bool& handled) {
  const Words w(record.params);
  handled = true;
  switch (record.function) {
    case kWmfRectangle:
    case kWmfEllipse:
    case kWmfRoundRect: {
      const bool round = record.function == kWmfRoundRect;
      const std::size_t at = round ? 2 : 0;
      if (!w.has(at + 4)) return false;
      RecordBuilder r(round ? kRoundRect : record.function == kWmfEllipse ? kEllipse : kRectangle);
      r.rect({w.i16(at + 3), w.i16(at + 2), w.i16(at + 1), w.i16(at)});
      if (round) r.i32(w.i16(1)).i32(w.i16(0));
      out_.add(std::move(r));
      return true;
    }
    case kWmfPolygon:
    case kWmfPolyline: {
      if (!w.has(1)) return false;
      const std::uint16_t count = w.u16(0);
      RecordBuilder r(record.function == kWmfPolygon ? kPolygon16 : kPolyline16);
      r.rect({0, 0, -1, -1}).u32(count);
      if (!add_points(r, w, 1, count)) return false;
      out_.add(std::move(r));
      return true;
    }
    case kWmfPolyPolygon: {
      if (!w.has(1)) return false;
      const std::uint16_t polygons = w.u16(0);
      if (!w.has(1 + std::size_t{polygons})) return false;
      std::uint64_t total = 0;
      for (std::size_t i = 0; i < polygons; ++i) total += w.u16(1 + i);
      RecordBuilder r(kPolyPolygon16);
      r.rect({0, 0, -1, -1}).u32(polygons).u32(static_cast<std::uint32_t>(total));
      for (std::size_t i = 0; i < polygons; ++i) r.u32(w.u16(1 + i));
      if (!add_points(r, w, 1 + std::size_t{polygons}, total)) return false;
      out_.add(std::move(r));
      return true;
    }
    default: handled = false; return true;
  }
}

bool WmfTranslation::bitmap(const WmfRecord& record, bool& handled) {
  const Words w(record.params);
  // Without a bitmap a blit record is one word longer than its function's
  // high byte says, and fills with the brush instead.
  const bool no_bitmap = record.words == (record.function >> 8) + 3u;
  handled = true;
  switch (record.function) {
    case kWmfStretchDib: {
      if (!w.has(11)) return false;
      const std::optional<DibFields> dib = dib_fields(w.from(11));
      if (!dib) return true;
      RecordBuilder r(kStretchDIBits);
      r.rect({0, 0, -1, -1}).i32(w.i16(10)).i32(w.i16(9)).i32(w.i16(6)).i32(w.i16(5)).i32(w.i16(4)).i32(w.i16(3));
      add_bitmap_fields(r, kStretchDibitsData, &*dib).u32(w.u16(2)).u32(w.u32(0)).i32(w.i16(8)).i32(w.i16(7));
      r.bytes(dib->dib);
      out_.add(std::move(r));
      return true;
    }
    case kWmfDibBitBlt:
    case kWmfDibStretchBlt: {
      const bool stretch = record.function == kWmfDibStretchBlt;
      // Source size (stretch only), source position, [reserved], size, destination.
      const std::size_t source_at = stretch ? 4 : 2, size_at = source_at + 2 + (no_bitmap ? 1 : 0);
      const std::size_t data_word = size_at + 4;
      if (!w.has(data_word)) return false;
      std::optional<DibFields> dib;
      if (!no_bitmap) {
        dib = dib_fields(w.from(data_word));
        if (!dib) return true;
      }
      const std::uint32_t data_at = stretch ? kStretchBltData : kBitBltData;
      RecordBuilder r(stretch ? kStretchBlt : kBitBlt);
      r.rect({0, 0, -1, -1}).i32(w.i16(size_at + 3)).i32(w.i16(size_at + 2)).i32(w.i16(size_at + 1)).i32(w.i16(size_at));
      r.u32(w.u32(0)).i32(w.i16(source_at + 1)).i32(w.i16(source_at));
      r.f32(1).f32(0).f32(0).f32(1).f32(0).f32(0).u32(0).u32(kDibRgbColours);
      add_bitmap_fields(r, data_at, dib ? &*dib : nullptr);
      if (stretch) r.i32(w.i16(3)).i32(w.i16(2));
      if (dib) r.bytes(dib->dib);
      out_.add(std::move(r));
      return true;
    }
    default: handled = false; return true;
  }
}

}  // namespace orvik::platform::emf
