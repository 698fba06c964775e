/*
 * Turns parsed WMF records into EMF records and hands them to the RecordWriter. begin() writes the
 * mapping that fits the frame into the target and belongs before the first add(), since later
 * records may change that mapping. add() offers a record to the state, object, shape, bitmap and
 * text groups in turn, and the first that knows its function code settles it. The groups share the
 * object table, which ties WMF slots to EMF indices, and the selected font's character set, which
 * the text group needs for decoding. Lengths are checked before words are read, so a record that
 * is too short adds nothing to the output.
 */
#include "platform/emf/wmf_translation.h"

#include "platform/emf/dib.h"
#include "platform/emf/emf_records.h"
#include "platform/emf/wmf_records.h"

namespace orvik::platform::emf {
namespace {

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

// EMF handle index 0 stands for the metafile itself, so slot 0 becomes index 1. Creation,
// selection and deletion must all use the same shift; create_font() applies it too.
constexpr std::uint32_t emf_index(std::uint16_t slot) { return std::uint32_t{slot} + 1; }

// Points stored as x, y pairs of 16-bit words, as the EMF 16-bit records
// store them too.
bool add_points(RecordBuilder& r, const WmfWords& w, std::size_t first_word, std::uint64_t count) {
  // A point takes two words, or four bytes: 3 points starting at word 1 need 7 words and copy 12
  // bytes. On false nothing has been appended to the record.
  if (!w.has(first_word + count * 2)) return false;
  r.bytes(w.from(first_word).first(static_cast<std::size_t>(count) * 4));
  return true;
}

// The packed DIB that ends a WMF record, split into header and bits as
// the EMF record points at them; nothing when its header cannot be read.
struct DibFields {
  std::span<const std::uint8_t> dib;
  std::size_t info_size = 0;
};

std::optional<DibFields> dib_fields(std::span<const std::uint8_t> dib) {
  const std::optional<DibLayout> layout = read_dib_layout(dib);
  // With the header known to fit, the size of the bits, taken by subtraction in
  // add_bitmap_fields(), cannot wrap below zero.
  if (!layout || layout->info_size > dib.size()) return std::nullopt;
  return DibFields{dib, layout->info_size};
}

// Writes header offset, header size, bits offset and bits size. The bits follow the header
// directly: with data at 80, a 40-byte header and a DIB of 1000 bytes, the fields are 80, 40, 120
// and 960.
RecordBuilder& add_bitmap_fields(RecordBuilder& r, std::uint32_t data_at, const DibFields& dib) {
  const auto info = static_cast<std::uint32_t>(dib.info_size);
  const auto bits = static_cast<std::uint32_t>(dib.dib.size() - dib.info_size);
  return r.u32(data_at).u32(info).u32(data_at + info).u32(bits);
}

// Bytes before the bitmap in the record that bitmap() builds: 8 for type and size, 16 for the
// bounds and 14 fields of 4 bytes, which makes 80. A field added or removed there must change this
// number.
constexpr std::uint32_t kStretchDibitsData = 80;
constexpr std::uint32_t kDibRgbColours = 0;

}  // namespace

// A blit without a source bitmap: the brush (or a fixed colour) combined
// with the target, as the player draws EMR_BITBLT without one.
void WmfTranslation::pattern_blit(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                  std::uint32_t rop) {
  RecordBuilder r(kBitBlt);
  // The bounds' right and bottom lie before left and top, which marks them as empty.
  r.rect({0, 0, -1, -1}).i32(x).i32(y).i32(width).i32(height).u32(rop).i32(0).i32(0);
  // An identity transform for the source, then zero offsets and sizes, which say that no bitmap
  // follows.
  r.f32(1).f32(0).f32(0).f32(1).f32(0).f32(0).u32(0).u32(kDibRgbColours).u32(0).u32(0).u32(0).u32(0);
  out_.add(std::move(r));
}

void WmfTranslation::begin(const WmfFrame& frame, const Rect& target) {
  constexpr std::uint32_t kMapAnisotropic = 8;
  // The mapping mode comes first because GDI ignores window and viewport extents in the
  // fixed-scale modes. With a frame at left 100 and 2000 wide on a target 200 pixels wide, logical
  // x 1100 lands at (1100 - 100) * 200 / 2000 = pixel 100.
  out_.add(value_record(kSetMapMode, kMapAnisotropic));
  out_.add(point_record(kSetWindowOrgEx, frame.left, frame.top));
  out_.add(point_record(kSetWindowExtEx, frame.width, frame.height));
  out_.add(point_record(kSetViewportOrgEx, 0, 0));
  out_.add(point_record(kSetViewportExtEx, target.width(), target.height()));
  out_.include({0, 0, target.width(), target.height()});
}

bool WmfTranslation::add(const WmfRecord& record) {
  bool handled = false;
  for (auto part : {&WmfTranslation::state, &WmfTranslation::object, &WmfTranslation::shape, &WmfTranslation::bitmap,
                    &WmfTranslation::text}) {
    // Each part sets handled itself and clears it for function codes it does not know; its result
    // counts only when handled stays true.
    const bool ok = (this->*part)(record, handled);
    if (handled) return ok;
  }
  return true;
}

bool WmfTranslation::state(const WmfRecord& record, bool& handled) {
  const WmfWords w(record.params);
  handled = true;
  auto value = [&](std::uint32_t type, bool colour) {
    // A colour fills two words, any other value one.
    if (!w.has(colour ? 2 : 1)) return false;
    out_.add(value_record(type, colour ? w.u32(0) : w.u16(0)));
    return true;
  };
  auto point = [&](std::uint32_t type) {
    if (!w.has(2)) return false;
    // Word 0 holds y and word 1 holds x, while the EMF record wants x first.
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
    case kWmfSetTextAlign: return value(kSetTextAlign, false);
    case kWmfSetWindowOrg: return point(kSetWindowOrgEx);
    case kWmfSetWindowExt: return point(kSetWindowExtEx);
    case kWmfSetViewportOrg: return point(kSetViewportOrgEx);
    case kWmfSetViewportExt: return point(kSetViewportExtEx);
    case kWmfMoveTo: return point(kMoveToEx);
    case kWmfLineTo: return point(kLineTo);
    case kWmfSaveDc:
      // The character set is saved and restored along with the EMF record, so that text after a
      // restore is decoded for the font that is then selected.
      save_state();
      out_.add(RecordBuilder(kSaveDC));
      return true;
    case kWmfRestoreDc:
      if (!w.has(1)) return false;
      restore_state(w.i16(0));
      // The level is signed: the word 0xFFFF reads as -1 and is stored as 0xFFFFFFFF, still -1 in
      // 32 bits.
      out_.add(value_record(kRestoreDC, static_cast<std::uint32_t>(w.i16(0))));
      return true;
    default: handled = false; return true;
  }
}

bool WmfTranslation::object(const WmfRecord& record, bool& handled) {
  const WmfWords w(record.params);
  handled = true;
  switch (record.function) {
    case kWmfCreatePenIndirect: {
      // The length is checked before a slot is taken, so a short record leaves the table
      // unchanged.
      if (!w.has(5)) return false;
      if (const std::optional<std::uint16_t> slot = objects_.take(WmfObjectTable::Kind::Drawn)) {
        RecordBuilder r(kCreatePen);
        // Word 2, the y part of the pen's width, is skipped and written as 0; the colour starts at
        // word 3.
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
    case kWmfCreateFontIndirect: return create_font(record);
    case kWmfCreatePalette:
    case kWmfCreatePatternBrush:
    case kWmfDibCreatePatternBrush:
    case kWmfCreateRegion:
      // Objects that are not drawn still occupy a slot, because a WMF refers to objects by slot
      // number. Without this, later objects would take the wrong slots and selections would pick
      // the wrong ones.
      objects_.take(WmfObjectTable::Kind::Ignored);
      return true;
    case kWmfSelectObject:
    case kWmfDeleteObject: {
      if (!w.has(1)) return false;
      const std::uint16_t slot = w.u16(0);
      // An ignored object has no EMF counterpart, so selecting or deleting it writes no record.
      if (objects_.at(slot) == WmfObjectTable::Kind::Drawn)
        out_.add(value_record(record.function == kWmfSelectObject ? kSelectObject : kDeleteObject, emf_index(slot)));
      const auto font = font_charsets_.find(slot);
      // Selecting a pen or brush finds no entry here and leaves the text's character set alone.
      if (record.function == kWmfSelectObject && font != font_charsets_.end()) charset_ = font->second;
      if (record.function == kWmfDeleteObject) {
        objects_.release(slot);
        // The slot can be used again; a stale entry would let a pen created there change the
        // character set when selected.
        if (font != font_charsets_.end()) font_charsets_.erase(font);
      }
      return true;
    }
    default: handled = false; return true;
  }
}

bool WmfTranslation::shape(const WmfRecord& record, bool& handled) {
  const WmfWords w(record.params);
  handled = true;
  switch (record.function) {
    case kWmfRectangle:
    case kWmfEllipse:
    case kWmfRoundRect: {
      const bool round = record.function == kWmfRoundRect;
      // A rounded rectangle starts with the corner's height and width, which moves the box to word
      // 2.
      const std::size_t at = round ? 2 : 0;
      if (!w.has(at + 4)) return false;
      RecordBuilder r(round ? kRoundRect : record.function == kWmfEllipse ? kEllipse : kRectangle);
      // The box is stored backwards as bottom, right, top, left.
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
      // The record is built first but added only when all its points are present.
      if (!add_points(r, w, 1, count)) return false;
      out_.add(std::move(r));
      return true;
    }
    case kWmfPolyPolygon: {
      if (!w.has(1)) return false;
      const std::uint16_t polygons = w.u16(0);
      if (!w.has(1 + std::size_t{polygons})) return false;
      // At most 65535 polygons of 65535 points give 4,294,836,225, so the cast to 32 bits below
      // loses nothing. The 64-bit sum keeps the doubling in add_points() from wrapping at 32 bits.
      std::uint64_t total = 0;
      for (std::size_t i = 0; i < polygons; ++i) total += w.u16(1 + i);
      RecordBuilder r(kPolyPolygon16);
      r.rect({0, 0, -1, -1}).u32(polygons).u32(static_cast<std::uint32_t>(total));
      for (std::size_t i = 0; i < polygons; ++i) r.u32(w.u16(1 + i));
      // The points follow the list of counts: for two polygons of 3 and 4 points they start at
      // word 3 and take 14 words.
      if (!add_points(r, w, 1 + std::size_t{polygons}, total)) return false;
      out_.add(std::move(r));
      return true;
    }
    default: handled = false; return true;
  }
}

bool WmfTranslation::bitmap(const WmfRecord& record, bool& handled) {
  const WmfWords w(record.params);
  // Without a bitmap a blit record is one word longer than its function's
  // high byte says, and fills with the brush instead.
  const bool no_bitmap = record.words == (record.function >> 8) + 3u;
  handled = true;
  // Word positions of the fields, which each record kind orders its own way.
  struct Fields {
    // Sizes and positions are pairs with the vertical part first, so the horizontal part is at the
    // position plus one. A usage or source_size of 0 in the blits' rows only fills the place and
    // is not read.
    std::size_t usage, source_size, source, size, destination, dib;
  };
  std::optional<Fields> at;
  switch (record.function) {
    case kWmfStretchDib: at = Fields{2, 3, 5, 7, 9, 11}; break;
    // The blits carry no colour usage: their bitmaps hold colours.
    case kWmfDibStretchBlt: at = no_bitmap ? Fields{0, 2, 4, 7, 9, 11} : Fields{0, 2, 4, 6, 8, 10}; break;
    // Without a bitmap an unused word follows the source position and moves the later fields up by
    // one: the height is at word 5 instead of 4.
    case kWmfDibBitBlt: at = no_bitmap ? Fields{0, 0, 2, 5, 7, 9} : Fields{0, 0, 2, 4, 6, 8}; break;
    case kWmfPatBlt:
      if (!w.has(6)) return false;
      pattern_blit(w.i16(5), w.i16(4), w.i16(3), w.i16(2), w.u32(0));
      return true;
    default: handled = false; return true;
  }
  if (!w.has(at->dib)) return false;
  const std::int32_t x = w.i16(at->destination + 1), y = w.i16(at->destination);
  const std::int32_t width = w.i16(at->size + 1), height = w.i16(at->size);
  const std::uint32_t rop = w.u32(0);
  // StretchDib has a single layout, so one whose size happens to match (0x0F + 3 = 18 words) still
  // goes on to its bitmap.
  if (no_bitmap && record.function != kWmfStretchDib) {
    pattern_blit(x, y, width, height, rop);
    return true;
  }
  const std::optional<DibFields> dib = dib_fields(w.from(at->dib));
  // An unreadable bitmap loses only this blit; false is kept for records that are too short.
  if (!dib) return true;
  // GDI plays the blits' bitmaps as StretchDIBits does: the source's y
  // counts from the bitmap's bottom row when it is stored bottom up.
  const bool stretch = record.function != kWmfDibBitBlt;
  const std::uint32_t usage = record.function == kWmfStretchDib ? w.u16(at->usage) : kDibRgbColours;
  RecordBuilder r(kStretchDIBits);
  r.rect({0, 0, -1, -1}).i32(x).i32(y).i32(w.i16(at->source + 1)).i32(w.i16(at->source));
  // A DibBitBlt stores no source size because it does not scale, so the destination's size serves
  // for both.
  r.i32(stretch ? w.i16(at->source_size + 1) : width).i32(stretch ? w.i16(at->source_size) : height);
  add_bitmap_fields(r, kStretchDibitsData, *dib).u32(usage).u32(rop).i32(width).i32(height);
  // Header and bits go in as one block directly after the fixed fields, where the offsets written
  // above expect them.
  r.bytes(dib->dib);
  out_.add(std::move(r));
  return true;
}

}  // namespace orvik::platform::emf
