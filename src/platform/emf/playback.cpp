/*
 * Plays an EMF file onto a canvas: play() checks the header, then hands the records in file order
 * to one Playback. Each record changes the drawing state in dc_, the object table or the current
 * path, or draws with what earlier records set, so none can be skipped or reordered freely.
 * Logical points pass through the world transform, the window-to-viewport mapping and playback_ to
 * reach canvas pixels. A record too short for its fields stops playback, while unusable values
 * such as a zero extent are ignored.
 */
#include "platform/emf/playback.h"

#include <algorithm>
#include <cmath>

#include "platform/emf/emf_records.h"
#include "platform/emf/player.h"

namespace orvik::platform::emf {
namespace {

constexpr std::uint32_t kRgnAnd = 1, kRgnOr = 2, kRgnDiff = 4, kRgnCopy = 5;
constexpr std::uint32_t kModifyIdentity = 1, kModifyLeft = 2, kModifyRight = 3, kModifySet = 4;

// The reference-device rectangle a picture's frame covers, in pixels.
Transform playback_transform(const Header& h, const Rect& target) {
  // The bounds serve only when the frame or the device sizes are unusable. They are inclusive,
  // hence the added 1: 0 to 99 is 100 pixels wide.
  double left = h.bounds.left, top = h.bounds.top;
  double right = h.bounds.right + 1.0, bottom = h.bounds.bottom + 1.0;
  if (h.device.width > 0 && h.device.height > 0 && h.millimetres.width > 0 && h.millimetres.height > 0 &&
      h.frame.right != h.frame.left && h.frame.bottom != h.frame.top) {
    // Pixels per hundredth of a millimetre. A device 1920 pixels and 480 mm wide gives 1920 /
    // 48000 = 0.04, so a frame from 0 to 10000 covers 400 pixels.
    const double kx = h.device.width / (h.millimetres.width * 100.0);
    const double ky = h.device.height / (h.millimetres.height * 100.0);
    left = h.frame.left * kx, right = h.frame.right * kx;
    top = h.frame.top * ky, bottom = h.frame.bottom * ky;
  }
  Transform t;
  // Scales the source rectangle to the target, each axis by itself, then shifts it so that its
  // left top corner lands on the target's. An empty source side keeps scale 1 instead of dividing
  // by zero.
  t.m11 = right != left ? target.width() / (right - left) : 1;
  t.m22 = bottom != top ? target.height() / (bottom - top) : 1;
  t.dx = target.left - left * t.m11;
  t.dy = target.top - top * t.m22;
  return t;
}

// The six floats are stored in the order of Transform's members, four bytes apart.
Transform read_xform(const RecordFields& f, std::size_t at) {
  return {f.f32(at), f.f32(at + 4), f.f32(at + 8), f.f32(at + 12), f.f32(at + 16), f.f32(at + 20)};
}

// The default covers the white brush and also the DC brush, which is taken as white.
Colour stock_brush_colour(std::uint32_t stock) {
  switch (stock) {
    case kLightGreyBrush: return 0xC0C0C0;
    case kGreyBrush: return 0x808080;
    case kDarkGreyBrush: return 0x404040;
    case kBlackBrush: return 0;
    default: return 0xFFFFFF;
  }
}

}  // namespace

// What was drawn before a malformed record stays on the canvas; the outcome tells the caller how
// far playback came. The record count includes the header and the EOF record.
PlayOutcome play(std::span<const std::uint8_t> file, Canvas& canvas, const Rect& target) {
  PlayOutcome outcome;
  const std::optional<Header> header = read_header(file);
  if (!header) return outcome;
  outcome.header_ok = true;
  Playback playback(*header, canvas, target);
  RecordCursor cursor(file);
  while (const std::optional<Record> record = cursor.next()) {
    ++outcome.records;
    if (record->type == kEof) outcome.reached_eof = true;
    if (playback.record(*record) == Step::Malformed) {
      outcome.malformed = true;
      return outcome;
    }
  }
  outcome.malformed = cursor.malformed();
  return outcome;
}

Playback::Playback(const Header& header, Canvas& canvas, const Rect& target)
    : header_(header), canvas_(canvas), playback_(playback_transform(header, target)) {
  // Starts without a clip, in step with the fresh dc_, so that one left on the canvas by earlier
  // drawing does not cut the picture.
  canvas_.set_clip({});
}

// Halves always go up, also below zero: 2.5 becomes 3 and -2.5 becomes -2. Shifting a shape by
// whole pixels therefore never changes its rounding, which std::round would not guarantee.
PointF Playback::snap(PointF p) { return {std::floor(p.x + 0.5), std::floor(p.y + 0.5)}; }

// Built anew from dc_ on each call, so no cached matrix can go stale after a restore or a change
// of origin. With window extent 1000, viewport extent 500, window origin 100 and viewport origin
// 20, the scale is 0.5 and the offset 20 - 50 = -30: logical 100 lands on 20.
Transform Playback::full() const {
  Transform page;
  page.m11 = dc_.window_extent.x != 0 ? dc_.viewport_extent.x / dc_.window_extent.x : 1;
  page.m22 = dc_.window_extent.y != 0 ? dc_.viewport_extent.y / dc_.window_extent.y : 1;
  page.dx = dc_.viewport_origin.x - dc_.window_origin.x * page.m11;
  page.dy = dc_.viewport_origin.y - dc_.window_origin.y * page.m22;
  return dc_.world.then(page).then(playback_);
}

PointF Playback::device(PointF logical) const { return snap(full().apply(logical)); }

// Offers the record to one group of handlers after another until one claims it. Returning Ok for
// an unclaimed type lets the rest of the picture play.
Step Playback::record(const Record& record) {
  const RecordFields f(record.bytes);
  bool handled = false;
  const std::uint32_t type = record.type;
  if (type == kHeader || type == kEof || type == kGdiComment) return Step::Ok;  // comments hold EMF+; their GDI twins follow
  for (auto handler : {&Playback::state_record, &Playback::object_record, &Playback::clip_record,
                       &Playback::shape_record, &Playback::arc_record, &Playback::path_record,
                       &Playback::bitmap_record, &Playback::blit_record}) {
    // The step alone cannot tell "done" from "not mine", since both are Ok; `handled` decides
    // whether the search ends.
    const Step step = (this->*handler)(type, f, handled);
    if (handled) return step;
  }
  if (type == kExtTextOutW || type == kExtTextOutA) return text_record(type, f);
  if (type == kGradientFill) return gradient_record(f);
  return Step::Ok;
}

void Playback::set_map_mode(std::uint32_t mode) {
  if (mode < kMapText || mode > kMapAnisotropic) return;
  const PointF device_pixels{static_cast<double>(header_.device.width), static_cast<double>(header_.device.height)};
  const PointF mm{static_cast<double>(header_.millimetres.width), static_cast<double>(header_.millimetres.height)};
  // Makes the whole device surface span its size in logical units. Hundredths of a millimetre on a
  // device 480 mm and 1920 pixels wide give 48000 units over 1920 pixels. The negative viewport
  // height makes y grow upwards, as these modes require.
  auto fixed = [&](double units_per_mm) {
    dc_.window_extent = {mm.x * units_per_mm, mm.y * units_per_mm};
    dc_.viewport_extent = {device_pixels.x, -device_pixels.y};
  };
  switch (mode) {
    case kMapText: dc_.window_extent = dc_.viewport_extent = {1, 1}; break;
    case kMapLoMetric: fixed(10); break;
    case kMapHiMetric: fixed(100); break;
    case kMapLoEnglish: fixed(100 / 25.4); break;
    case kMapHiEnglish: fixed(1000 / 25.4); break;
    case kMapTwips: fixed(1440 / 25.4); break;
    // Starts from tenths of a millimetre; the file may then set its own extents, which
    // fit_isotropic evens out.
    case kMapIsotropic: fixed(10); break;
    default: break;  // anisotropic keeps the extents it had
  }
  // Without positive device sizes there are no physical units to map, so one unit becomes one
  // pixel.
  if (mm.x <= 0 || mm.y <= 0 || device_pixels.x <= 0 || device_pixels.y <= 0)
    dc_.window_extent = dc_.viewport_extent = {1, 1};
  dc_.map_mode = mode;
}

// Isotropic mapping keeps one scale for both axes: the smaller one.
void Playback::fit_isotropic() {
  // A zero window extent would be a divisor below.
  if (dc_.map_mode != kMapIsotropic || dc_.window_extent.x == 0 || dc_.window_extent.y == 0) return;
  const double sx = std::fabs(dc_.viewport_extent.x / dc_.window_extent.x);
  const double sy = std::fabs(dc_.viewport_extent.y / dc_.window_extent.y);
  // Only the viewport is shrunk, and copysign keeps the direction of its axis. Window 100 by 100
  // with viewport 200 by 50 has scales 2 and 0.5, so the viewport width becomes 100 × 0.5 = 50.
  if (sx < sy) dc_.viewport_extent.y = std::copysign(std::fabs(dc_.window_extent.y) * sx, dc_.viewport_extent.y);
  else dc_.viewport_extent.x = std::copysign(std::fabs(dc_.window_extent.x) * sy, dc_.viewport_extent.x);
}

// Claims the record up front and gives the claim back in the default case, as the other handlers
// here do. A new case thus needs no line for it, but the default must keep clearing the flag.
Step Playback::state_record(std::uint32_t type, const RecordFields& f, bool& handled) {
  handled = true;
  // The records that set one 32-bit value of the context.
  auto set_field = [&](std::uint32_t& field, std::uint32_t mask) {
    if (!f.need(12)) return Step::Malformed;
    // The first eight bytes hold type and size, so a record's own fields begin at offset 8. For
    // colours the mask drops the top byte and leaves the three channels.
    field = f.u32(8) & mask;
    return Step::Ok;
  };
  switch (type) {
    case kSetMapMode:
      if (!f.need(12)) return Step::Malformed;
      set_map_mode(f.u32(8));
      return Step::Ok;
    case kSetWindowExtEx:
    case kSetViewportExtEx: {
      if (!f.need(16)) return Step::Malformed;
      const PointF extent{static_cast<double>(f.i32(8)), static_cast<double>(f.i32(12))};
      // The other modes have fixed extents that a file may not alter, and a zero extent would make
      // the mapping unusable.
      if (extent.x == 0 || extent.y == 0 || (dc_.map_mode != kMapIsotropic && dc_.map_mode != kMapAnisotropic))
        return Step::Ok;
      (type == kSetWindowExtEx ? dc_.window_extent : dc_.viewport_extent) = extent;
      // Runs after each extent change, since either extent can upset the common scale.
      fit_isotropic();
      return Step::Ok;
    }
    case kSetWindowOrgEx:
    case kSetViewportOrgEx:
      if (!f.need(16)) return Step::Malformed;
      (type == kSetWindowOrgEx ? dc_.window_origin : dc_.viewport_origin) = {static_cast<double>(f.i32(8)),
                                                                            static_cast<double>(f.i32(12))};
      return Step::Ok;
    case kScaleViewportExtEx:
    case kScaleWindowExtEx: {
      if (!f.need(24)) return Step::Malformed;
      if (dc_.map_mode != kMapIsotropic && dc_.map_mode != kMapAnisotropic) return Step::Ok;
      // Held as doubles so that the products neither overflow nor lose fractions: 5 × 3 / 2 stays
      // 7.5.
      const double xn = f.i32(8), xd = f.i32(12), yn = f.i32(16), yd = f.i32(20);
      if (xd == 0 || yd == 0 || xn == 0 || yn == 0) return Step::Ok;
      PointF& extent = type == kScaleWindowExtEx ? dc_.window_extent : dc_.viewport_extent;
      extent = {extent.x * xn / xd, extent.y * yn / yd};
      fit_isotropic();
      return Step::Ok;
    }
    case kSetWorldTransform: {
      if (!f.need(32)) return Step::Malformed;
      const Transform t = read_xform(f, 8);
      // An infinity or NaN would spread to every point drawn later, so the previous transform
      // stays.
      if (t.finite()) dc_.world = t;
      return Step::Ok;
    }
    case kModifyWorldTransform: {
      if (!f.need(36)) return Step::Malformed;
      const Transform t = read_xform(f, 8);
      if (!t.finite()) return Step::Ok;
      switch (f.u32(32)) {
        case kModifyIdentity: dc_.world = {}; break;
        // Left applies the new transform before the current one, right after it. With a current
        // scale of 2 and a new shift of 10, point 0 goes to 20 for left and to 10 for right.
        case kModifyLeft: dc_.world = t.then(dc_.world); break;
        case kModifyRight: dc_.world = dc_.world.then(t); break;
        case kModifySet: dc_.world = t; break;
        default: break;
      }
      return Step::Ok;
    }
    case kSaveDC:
      // The cap keeps a file of nothing but save records from growing the stack without limit.
      if (saved_.size() < kMaxSavedStates) saved_.push_back(dc_);
      return Step::Ok;
    case kRestoreDC: {
      if (!f.need(12)) return Step::Malformed;
      const std::int32_t which = f.i32(8);
      // Negative counts back from the latest save; positive names a level.
      const std::int64_t level = which < 0 ? static_cast<std::int64_t>(saved_.size()) + which : which - 1;
      // With three saves, -1 gives level 2, the latest, and 1 gives level 0, the first. Zero gives
      // -1 and is ignored, like any level that does not exist.
      if (level < 0 || level >= static_cast<std::int64_t>(saved_.size())) return Step::Ok;
      dc_ = saved_[static_cast<std::size_t>(level)];
      // Drops the restored level and those saved after it; the state has to be copied out first.
      saved_.resize(static_cast<std::size_t>(level));
      // The clip is the part of the state that the canvas is told about separately. The object
      // table and the current path lie outside dc_ and are not restored.
      canvas_.set_clip(dc_.clip);
      return Step::Ok;
    }
    case kSetBkMode: return set_field(dc_.background_mode, ~0u);
    case kSetPolyFillMode: return set_field(dc_.fill_mode, ~0u);
    case kSetTextAlign: return set_field(dc_.text_align, ~0u);
    case kSetStretchBltMode: return set_field(dc_.stretch_mode, ~0u);
    case kSetArcDirection: return set_field(dc_.arc_direction, ~0u);
    case kSetTextColor: return set_field(dc_.text_colour, 0xFFFFFFu);
    case kSetBkColor: return set_field(dc_.background, 0xFFFFFFu);
    case kMoveToEx:
      if (!f.need(16)) return Step::Malformed;
      dc_.position = {static_cast<double>(f.i32(8)), static_cast<double>(f.i32(12))};
      // Paths collect device points, so a later change of transform does not move what is already
      // in them.
      if (building_path_) building_path_->move_to(device(dc_.position));
      return Step::Ok;
    default:
      handled = false;
      return Step::Ok;
  }
}

// Keeps the table of pens, brushes and fonts that the file creates under numbers of its choosing.
// Creating fills a slot, selecting copies its content into dc_, deleting empties the slot.
Step Playback::object_record(std::uint32_t type, const RecordFields& f, bool& handled) {
  handled = true;
  // Slot 0 is never a created object, and the header announces the table size: with 5 handles, 1
  // to 4 are valid. This also bounds how many objects a file can make.
  auto slot_ok = [&](std::uint32_t index) { return index != 0 && index < header_.handles; };
  switch (type) {
    case kCreatePen: {
      if (!f.need(28) || !slot_ok(f.u32(8))) return Step::Malformed;
      // Resetting the slot first keeps a reused number from inheriting fields of its former
      // object.
      GdiObject& o = objects_[f.u32(8)] = {};
      o.kind = GdiObject::Kind::Pen;
      // A LOGPEN carries no ends or joins: GDI draws them round, whatever
      // else the style word holds.
      o.pen = {f.u32(12) & 0xF, f.i32(16), f.u32(24) & 0xFFFFFF};
      return Step::Ok;
    }
    case kExtCreatePen: {
      if (!f.need(52) || !slot_ok(f.u32(8))) return Step::Malformed;
      GdiObject& o = objects_[f.u32(8)] = {};
      o.kind = GdiObject::Kind::Pen;
      // A pen whose brush is hollow draws nothing.
      const bool hollow = f.u32(36) == kBrushNull;
      o.pen = {hollow ? kPenNull : f.u32(28), f.i32(32), f.u32(40) & 0xFFFFFF};
      return Step::Ok;
    }
    case kCreateBrushIndirect: {
      if (!f.need(24) || !slot_ok(f.u32(8))) return Step::Malformed;
      GdiObject& o = objects_[f.u32(8)] = {};
      o.kind = GdiObject::Kind::Brush;
      // Hatched brushes are drawn in their hatch colour, filled.
      o.brush = {f.u32(12) == kBrushNull, f.u32(16) & 0xFFFFFF};
      return Step::Ok;
    }
    case kExtCreateFontIndirectW: {
      if (!f.need(12 + 92) || !slot_ok(f.u32(8))) return Step::Malformed;
      GdiObject& o = objects_[f.u32(8)] = {};
      o.kind = GdiObject::Kind::Font;
      o.font.height = f.i32(12);
      o.font.escapement = f.i32(20);
      o.font.weight = f.i32(28);
      o.font.italic = f.u8(32) != 0, o.font.underline = f.u8(33) != 0, o.font.strike_out = f.u8(34) != 0;
      // A name that fills all 32 units has no terminator, so the count ends the loop as well as
      // the zero.
      for (std::size_t i = 0; i < 32; ++i) {
        const char16_t c = static_cast<char16_t>(f.u16(40 + 2 * i));
        if (c == 0) break;
        o.font.face.push_back(c);
      }
      return Step::Ok;
    }
    case kCreatePalette:
      if (!f.need(12) || !slot_ok(f.u32(8))) return Step::Malformed;
      // Palette colours are not used, but the slot must still lose whatever object it held.
      objects_[f.u32(8)] = {};
      return Step::Ok;
    case kSelectObject: {
      if (!f.need(12)) return Step::Malformed;
      const std::uint32_t index = f.u32(8);
      if (index & kStockObjectFlag) {
        const std::uint32_t stock = index & ~kStockObjectFlag;
        if (stock <= kBlackBrush || stock == kDcBrush) dc_.brush = {false, stock_brush_colour(stock)};
        else if (stock == kNullBrush) dc_.brush = {true, 0};
        else if (stock == kWhitePen) dc_.pen = {kPenSolid, 0, 0xFFFFFF};
        else if (stock == kBlackPen || stock == kDcPen) dc_.pen = {kPenSolid, 0, 0};
        else if (stock == kNullPen) dc_.pen = {kPenNull, 0, 0};
        else if (stock >= 10 && stock <= 17) dc_.font = {};
        return Step::Ok;
      }
      if (!slot_ok(index)) return Step::Malformed;
      const auto found = objects_.find(index);
      // An empty slot within the table changes nothing, whereas an index beyond the table ends
      // playback.
      if (found == objects_.end()) return Step::Ok;
      switch (found->second.kind) {
        case GdiObject::Kind::Pen: dc_.pen = found->second.pen; break;
        case GdiObject::Kind::Brush: dc_.brush = found->second.brush; break;
        case GdiObject::Kind::Font: dc_.font = found->second.font; break;
        default: break;
      }
      return Step::Ok;
    }
    case kDeleteObject:
      if (!f.need(12) || !slot_ok(f.u32(8))) return Step::Malformed;
      // The tool in use survives, because dc_ took its own copy when it was selected.
      objects_.erase(f.u32(8));
      return Step::Ok;
    default:
      handled = false;
      return Step::Ok;
  }
}

// Turns region data into one path of rectangles: a 32-byte header with the count at offset 8, then
// 16 bytes for each rectangle. Their coordinates are already in device pixels of the recording, so
// only playback_ applies, not the world or page mapping.
std::optional<Path> Playback::region(const RecordFields& f, std::size_t at, std::size_t length) const {
  constexpr std::size_t kRegionHeader = 32;
  if (!f.holds(at, length) || length < kRegionHeader) return std::nullopt;
  const std::uint32_t count = f.u32(at + 8);
  // Dividing the length avoids the overflow that multiplying a huge count could cause. A length of
  // 64 leaves 32 bytes, room for two rectangles.
  if ((length - kRegionHeader) / 16 < count) return std::nullopt;
  Path path;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t r = at + kRegionHeader + 16ull * i;
    const PointF a = snap(playback_.apply({static_cast<double>(f.i32(r)), static_cast<double>(f.i32(r + 4))}));
    const PointF b = snap(playback_.apply({static_cast<double>(f.i32(r + 8)), static_cast<double>(f.i32(r + 12))}));
    path.append(Path::rectangle(a, b));
  }
  return path;
}

// Combines the clip with new areas: intersection, replacement, or (for a
// difference) the intersection with everything outside them. A union
// cannot be kept as intersections; such a clip is widened to no clip.
void Playback::apply_clip(std::vector<ClipArea> areas, std::uint32_t mode) {
  switch (mode) {
    case kRgnAnd: dc_.clip.insert(dc_.clip.end(), areas.begin(), areas.end()); break;
    case kRgnCopy: dc_.clip = std::move(areas); break;
    case kRgnDiff:
      // Each area becomes a hole in a huge rectangle. The flag false selects the alternate fill
      // rule: a point inside the area is enclosed twice and so falls outside the clip, a point
      // beside it is enclosed once and stays visible.
      for (ClipArea& area : areas) {
        constexpr double kFar = 1e7;
        Path outside = Path::rectangle({-kFar, -kFar}, {kFar, kFar});
        outside.append(area.path);
        dc_.clip.push_back({std::move(outside), false});
      }
      break;
    case kRgnOr: dc_.clip.clear(); break;
    default: return;
  }
  // dc_.clip is the master list; the canvas has to hear of each change or it goes on drawing with
  // the old clip.
  canvas_.set_clip(dc_.clip);
}

Step Playback::clip_record(std::uint32_t type, const RecordFields& f, bool& handled) {
  handled = true;
  switch (type) {
    case kIntersectClipRect:
    case kExcludeClipRect: {
      if (!f.need(24)) return Step::Malformed;
      const Transform t = full();
      Path box = Path::rectangle({static_cast<double>(f.i32(8)), static_cast<double>(f.i32(12))},
                                 {static_cast<double>(f.i32(16)), static_cast<double>(f.i32(20))});
      // The corners are transformed one by one, so under a rotation the box becomes a tilted
      // quadrilateral and not its bounding rectangle.
      box.transform(t);
      apply_clip({{std::move(box), true}}, type == kIntersectClipRect ? kRgnAnd : kRgnDiff);
      return Step::Ok;
    }
    case kExtSelectClipRgn: {
      if (!f.need(16)) return Step::Malformed;
      const std::uint32_t length = f.u32(8), mode = f.u32(12);
      if (!f.holds(16, length)) return Step::Malformed;
      // Copying an absent region is how a file removes its clip. It must be caught before
      // region(), which rejects data shorter than its header.
      if (mode == kRgnCopy && length == 0) {
        apply_clip({}, kRgnCopy);
        return Step::Ok;
      }
      std::optional<Path> area = region(f, 16, length);
      if (!area) return Step::Malformed;
      apply_clip({{std::move(*area), true}}, mode);
      return Step::Ok;
    }
    case kOffsetClipRgn:
    case kSetMetaRgn:
      return Step::Ok;
    case kSelectClipPath: {
      if (!f.need(12)) return Step::Malformed;
      // The path is already in device space and needs no transform here. Fill mode 2 is winding,
      // and the flag carries that rule into the clip.
      if (!path_.empty()) apply_clip({{path_, dc_.fill_mode == 2}}, f.u32(8));
      // Selecting uses up the path, so later path records cannot draw or clip with it again.
      path_ = {};
      return Step::Ok;
    }
    default:
      handled = false;
      return Step::Ok;
  }
}

}  // namespace orvik::platform::emf
