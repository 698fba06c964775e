/*
 * Turns drawing calls into EMF records in memory. A drawing method fills a RecordBuilder, hands it
 * to writer_ and widens the picture's bounds by the pixels it covers. Created pens, brushes and
 * fonts take slots in the object table; restore() selects the earlier object again and frees the
 * slot for reuse. The selected handles, font, text colour and modes are mirrored in members, since
 * a recording has no device to ask for them. finish() gives the writer the largest table size
 * reached.
 */
#include "platform/emf/recorder.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/emf/dib.h"
#include "platform/emf/emf_records.h"
#include "platform/winres/utf16_text.h"

namespace orvik::platform::emf {
namespace {

constexpr std::uint32_t kEtoClipped = 0x4;
constexpr std::uint32_t kGmCompatible = 1;

Rect normalised(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// The pixels a right/bottom-exclusive rectangle covers, inclusive.
Rect covered(const Rect& r) {
  const Rect n = normalised(r);
  // Edges at 10 and 20 cover pixels 10 to 19. An empty rectangle at 10 still counts as pixel 10,
  // so the result is not inverted.
  return {n.left, n.top, std::max(n.left, n.right - 1), std::max(n.top, n.bottom - 1)};
}

// Decides between the 16-bit and 32-bit forms of a point record.
bool fits16(std::int32_t v) { return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max(); }

}  // namespace

// Starts with stock objects selected, so the first selection has a valid handle to go back to,
// with nothing to delete.
Recorder::Recorder(TextMeasure measure)
    : measure_(std::move(measure)),
      brush_(kStockObjectFlag | kWhiteBrush),
      pen_(kStockObjectFlag | kBlackPen),
      font_(kStockObjectFlag | kSystemFont) {}

std::vector<std::uint8_t> Recorder::finish() const { return writer_.finish(static_cast<std::uint16_t>(handles_)); }

// Hands out the lowest free slot. The search skips entry 0, which is not used for objects, so
// used_slots_ must already hold that entry.
std::uint32_t Recorder::take_slot() {
  auto free = std::find(used_slots_.begin() + 1, used_slots_.end(), false);
  // Worked out before push_back, which may move the storage and invalidate the iterator.
  const auto slot = static_cast<std::uint32_t>(free - used_slots_.begin());
  if (free == used_slots_.end()) used_slots_.push_back(true);
  else *free = true;
  // Grows with the peak and does not fall when slots are freed, as the table must hold the most
  // objects alive at one time. Slots 1 to 3 in use make it 4.
  handles_ = std::max<std::size_t>(handles_, slot + 1);
  return slot;
}

void Recorder::select(std::uint32_t object) {
  RecordBuilder r(kSelectObject);
  r.u32(object);
  writer_.add(std::move(r));
}

// Saves the old handle before overwriting it; restore() needs both the handle to go back to and
// the slot to delete.
Selection Recorder::select_created(std::uint32_t& current, std::uint32_t slot) {
  const Selection selection{current, slot, true};
  select(slot);
  current = slot;
  return selection;
}

// A null brush uses the stock object and takes no slot. The 0 in its Selection tells restore()
// that there is nothing to delete.
Selection Recorder::select_brush(const BrushStyle& brush) {
  if (brush.null) {
    const Selection selection{brush_, 0, true};
    brush_ = kStockObjectFlag | kNullBrush;
    select(brush_);
    return selection;
  }
  const std::uint32_t slot = take_slot();
  RecordBuilder r(kCreateBrushIndirect);
  // The mask keeps the colour's three bytes and clears the top one, which in a GDI colour value is
  // not part of the RGB. The last field is the hatch, unused by a solid brush.
  r.u32(slot).u32(kBrushSolid).u32(brush.colour & 0xFFFFFF).u32(0);
  writer_.add(std::move(r));
  return select_created(brush_, slot);
}

Selection Recorder::select_pen(const PenStyle& pen) {
  if (pen.null) {
    const Selection selection{pen_, 0, true};
    pen_ = kStockObjectFlag | kNullPen;
    select(pen_);
    return selection;
  }
  const std::uint32_t slot = take_slot();
  RecordBuilder r(kCreatePen);
  // The width is stored as a point, of which GDI uses x; the 0 after it is y.
  r.u32(slot).u32(kPenSolid).i32(pen.width).i32(0).u32(pen.colour & 0xFFFFFF);
  writer_.add(std::move(r));
  return select_created(pen_, slot);
}

Selection Recorder::select_font(const FontStyle& font) {
  const std::uint32_t slot = take_slot();
  RecordBuilder r(kExtCreateFontIndirectW);
  // Height, width, escapement, orientation and weight, in LOGFONTW order. A width of 0 lets the
  // font choose its own proportions.
  r.u32(slot).i32(font.height).i32(0).i32(0).i32(0).i32(font.weight);
  r.u8(font.italic ? 1 : 0).u8(0).u8(0).u8(1 /* DEFAULT_CHARSET */).u8(0).u8(0).u8(0).u8(0);
  // Cut to 31 units so that the fixed field of 32 ends in a zero.
  std::u16string face = winres::utf16_from_utf8(font.face).substr(0, 31);
  face.resize(32, u'\0');
  for (char16_t c : face) r.u16(static_cast<std::uint16_t>(c));
  writer_.add(std::move(r));
  const Selection selection = select_created(font_, slot);
  // Text is measured with this style, so it has to follow the font that was just selected.
  font_style_ = font;
  return selection;
}

// Puts back the handle that was current before the selection. With several selections of one kind,
// undo them in reverse order, or an object already deleted may be selected again.
void Recorder::restore(ObjectKind kind, const Selection& selection) {
  if (kind == ObjectKind::Bitmap) return;  // nothing is selected into a recording
  std::uint32_t& current = kind == ObjectKind::Brush ? brush_ : kind == ObjectKind::Pen ? pen_ : font_;
  current = static_cast<std::uint32_t>(selection.previous);
  // Comes before the delete, so that the object is no longer selected when it goes.
  select(current);
  if (selection.created != 0) {
    RecordBuilder r(kDeleteObject);
    r.u32(static_cast<std::uint32_t>(selection.created));
    writer_.add(std::move(r));
    // From here take_slot() may give the same number to a new object, which is valid because the
    // delete record comes earlier in the file.
    used_slots_[selection.created] = false;
  }
}

void Recorder::include_shape(const Rect& rect) { writer_.include(covered(rect)); }

void Recorder::fill_rect(const Rect& rect, Colour colour) {
  // FillRect's brush without an outline: a rectangle drawn with the null
  // pen leaves out its right and bottom edge, so it is widened by one.
  const Rect n = normalised(rect);
  // An empty rectangle records nothing; widened by one it would paint a pixel's width.
  if (n.right == n.left || n.bottom == n.top) return;
  SelectedObject brush(*this, BrushStyle::Solid(colour));
  SelectedObject pen(*this, PenStyle::Null());
  RecordBuilder r(kRectangle);
  // A rectangle from 10 to 20 is written as 10 to 21. The bounds below still use the original,
  // pixels 10 to 19.
  r.rect({n.left, n.top, n.right + 1, n.bottom + 1});
  writer_.add(std::move(r));
  include_shape(n);
}

bool Recorder::rectangle(const Rect& rect) {
  RecordBuilder r(kRectangle);
  r.rect(rect);
  writer_.add(std::move(r));
  include_shape(rect);
  return true;
}

bool Recorder::round_rect(const Rect& rect, std::int32_t ellipse_width, std::int32_t ellipse_height) {
  RecordBuilder r(kRoundRect);
  r.rect(rect).i32(ellipse_width).i32(ellipse_height);
  writer_.add(std::move(r));
  include_shape(rect);
  return true;
}

bool Recorder::polygon(std::span<const Point> points) {
  // Also guards the read of points[0] below.
  if (points.size() < 2) return false;
  Rect box{points[0].x, points[0].y, points[0].x, points[0].y};
  bool small = true;
  for (const Point& p : points) {
    box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
    // One coordinate out of range, such as 40000, puts the whole polygon in the 32-bit form,
    // because a record has a single point size.
    small = small && fits16(p.x) && fits16(p.y);
  }
  RecordBuilder r(small ? kPolygon16 : kPolygon);
  r.rect(box).u32(static_cast<std::uint32_t>(points.size()));
  for (const Point& p : points) {
    if (small) r.u16(static_cast<std::uint16_t>(p.x)).u16(static_cast<std::uint16_t>(p.y));
    else r.i32(p.x).i32(p.y);
  }
  writer_.add(std::move(r));
  // The box goes in without covered(): its edges are the vertices themselves and so already
  // inclusive.
  writer_.include(box);
  return true;
}

// Records the text with explicit advances, so playback places the characters as they were measured
// here and need not have the same font metrics.
bool Recorder::add_text(Point origin, const std::u16string& text, const Rect* clip) {
  TextMetrics metrics;
  if (measure_) metrics = measure_(font_style_, text);
  // The record needs one advance per UTF-16 unit, so a missing measurer or a list of another
  // length falls back to an estimate of half the height. A font height of -20 gives advances of
  // 10, and five units an extent of 50 by 20.
  if (metrics.advances.size() != text.size()) {
    const std::int32_t height = font_style_.height < 0 ? -font_style_.height : font_style_.height;
    metrics.advances.assign(text.size(), std::max(1, height / 2));
    metrics.extent = {static_cast<std::int32_t>(text.size()) * std::max(1, height / 2), std::max(1, height)};
  }
  const Rect box{origin.x, origin.y, origin.x + metrics.extent.width, origin.y + metrics.extent.height};
  const std::size_t string_offset = kExtTextOutFixed;
  // Rounds the string's bytes up to a multiple of 4, as pad() does below; the two must agree or
  // the offset misses the advances. Five units take 10 bytes, rounded to 12.
  const std::size_t dx_offset = string_offset + (text.size() * 2 + 3) / 4 * 4;
  RecordBuilder r(kExtTextOutW);
  r.rect(covered(clip ? *clip : box)).u32(kGmCompatible).f32(0).f32(0);
  r.i32(origin.x).i32(origin.y).u32(static_cast<std::uint32_t>(text.size())).u32(static_cast<std::uint32_t>(string_offset));
  r.u32(clip ? kEtoClipped : 0).rect(clip ? *clip : Rect{0, 0, -1, -1}).u32(static_cast<std::uint32_t>(dx_offset));
  for (char16_t c : text) r.u16(static_cast<std::uint16_t>(c));
  r.pad();
  for (std::int32_t advance : metrics.advances) r.i32(advance);
  writer_.add(std::move(r));
  // Empty text leaves the bounds alone. With a clip the whole clip rectangle is counted, not the
  // text's extent.
  if (!text.empty()) writer_.include(covered(clip ? *clip : box));
  return true;
}

bool Recorder::text_out(Point origin, const std::string& text) {
  return add_text(origin, winres::utf16_from_utf8(text), nullptr);
}

Size Recorder::text_extent(const std::string& text) {
  const std::u16string wide = winres::utf16_from_utf8(text);
  if (measure_) return measure_(font_style_, wide).extent;
  // The same estimate as in add_text(), so that without a measurer centring agrees with the
  // advances recorded.
  const std::int32_t height = std::max(1, font_style_.height < 0 ? -font_style_.height : font_style_.height);
  return {static_cast<std::int32_t>(wide.size()) * std::max(1, height / 2), height};
}

bool Recorder::draw_text(const Rect& rect, const std::string& text, std::uint32_t flags) {
  const std::u16string wide = winres::utf16_from_utf8(text);
  Point origin{rect.left, rect.top};
  // Centring takes both flags. In a rectangle 40 high, text 16 high moves down by 12; text taller
  // than the rectangle moves up past its top edge.
  if ((flags & kTextSingleLine) && (flags & kTextVCentre)) origin.y += (rect.height() - text_extent(text).height) / 2;
  return add_text(origin, wide, &rect);
}

Colour Recorder::set_text_colour(Colour colour) {
  RecordBuilder r(kSetTextColor);
  r.u32(colour & 0xFFFFFF);
  writer_.add(std::move(r));
  // Returns the colour before this call, so a caller can put it back later.
  return std::exchange(text_colour_, colour);
}

BackgroundMode Recorder::set_background_mode(BackgroundMode mode) {
  RecordBuilder r(kSetBkMode);
  r.u32(static_cast<std::uint32_t>(mode));
  writer_.add(std::move(r));
  return std::exchange(background_mode_, mode);
}

StretchMode Recorder::set_stretch_mode(StretchMode mode) {
  RecordBuilder r(kSetStretchBltMode);
  r.u32(static_cast<std::uint32_t>(mode));
  writer_.add(std::move(r));
  return std::exchange(stretch_mode_, mode);
}

// The number of pixel bytes is worked out from the header in info, not passed in, so bits must
// point to at least that many.
int Recorder::stretch_dib_bits(const Rect& dest, const Rect& source, const void* bits,
                               std::span<const std::uint8_t> info, std::uint32_t rop) {
  const std::optional<DibLayout> dib = read_dib_layout(info);
  if (!dib || bits == nullptr) return kGdiError;
  // The pixels start on a multiple of 4, so the offsets below count the padded header: 18 bytes
  // take up 20. The pad() after the header bytes must match this.
  const std::size_t info_size = (dib->info_size + 3) / 4 * 4;
  RecordBuilder r(kStretchDIBits);
  r.rect(covered(dest)).i32(dest.left).i32(dest.top);
  r.i32(source.left).i32(source.top).i32(source.width()).i32(source.height());
  r.u32(static_cast<std::uint32_t>(kStretchDIBitsFixed)).u32(static_cast<std::uint32_t>(info_size));
  r.u32(static_cast<std::uint32_t>(kStretchDIBitsFixed + info_size)).u32(static_cast<std::uint32_t>(dib->bits_size));
  r.u32(0 /* DIB_RGB_COLORS */).u32(rop).i32(dest.width()).i32(dest.height());
  r.bytes(info.first(dib->info_size)).pad();
  r.bytes({static_cast<const std::uint8_t*>(bits), dib->bits_size});
  writer_.add(std::move(r));
  writer_.include(covered(dest));
  // Success is reported as the number of source rows; a negative height means a mirrored source,
  // so its sign is dropped.
  return source.height() < 0 ? -source.height() : source.height();
}

bool Recorder::stretch_blt(const Rect& dest, MemoryContext& source, const Rect& source_rect, std::uint32_t rop) {
  DibSection* bitmap = source.selected_bitmap();
  if (bitmap == nullptr) return false;
  // StretchBlt counts rows from the top; a bottom-up DIB's source rectangle
  // counts them from the bottom.
  const std::int32_t height = bitmap->size().height;
  // In a bitmap 100 rows high, rows 10 to 30 from the top become 70 to 90 from the bottom.
  const Rect from{source_rect.left, height - source_rect.bottom, source_rect.right, height - source_rect.top};
  return stretch_dib_bits(dest, from, bitmap->bits(), bitmap->info(), rop) != kGdiError;
}

bool Recorder::alpha_blend(const Rect& dest, MemoryContext& source, const Rect& source_rect, std::uint8_t constant_alpha) {
  DibSection* bitmap = source.selected_bitmap();
  if (bitmap == nullptr) return false;
  const std::optional<DibLayout> dib = read_dib_layout(bitmap->info());
  if (!dib) return false;
  const std::size_t info_size = (dib->info_size + 3) / 4 * 4;
  RecordBuilder r(kAlphaBlend);
  r.rect(covered(dest)).i32(dest.left).i32(dest.top).i32(dest.width()).i32(dest.height());
  // BLENDFUNCTION: source over, no flags, the constant alpha, per-pixel alpha.
  r.u8(0).u8(0).u8(constant_alpha).u8(1);
  r.i32(source_rect.left).i32(source_rect.top);
  r.f32(1).f32(0).f32(0).f32(1).f32(0).f32(0);  // identity source transform
  r.u32(0).u32(0 /* DIB_RGB_COLORS */);
  r.u32(static_cast<std::uint32_t>(kAlphaBlendFixed)).u32(static_cast<std::uint32_t>(info_size));
  r.u32(static_cast<std::uint32_t>(kAlphaBlendFixed + info_size)).u32(static_cast<std::uint32_t>(dib->bits_size));
  r.i32(source_rect.width()).i32(source_rect.height());
  r.bytes(bitmap->info().first(dib->info_size)).pad();
  r.bytes({bitmap->bits(), dib->bits_size});
  writer_.add(std::move(r));
  writer_.include(covered(dest));
  return true;
}

// Draws the picture through a clip made of its placed areas, so the pixels outside them leave the
// destination untouched.
void Recorder::cutout(const Rect& dest, const CutoutPicture& picture) {
  const std::vector<Rect> areas = placed_areas(picture, dest);
  if (areas.empty()) return;
  // Saves the state, so that the clip and the stretch mode set below end with this picture.
  writer_.add(RecordBuilder(kSaveDC));
  writer_.add(RecordBuilder(kBeginPath));
  for (const Rect& a : areas) {
    RecordBuilder move(kMoveToEx);
    move.i32(a.left).i32(a.top);
    writer_.add(std::move(move));
    // The move gives the first corner, these the other three, and CloseFigure adds the last edge.
    const Point corners[] = {{a.right, a.top}, {a.right, a.bottom}, {a.left, a.bottom}};
    const bool small = fits16(a.left) && fits16(a.top) && fits16(a.right) && fits16(a.bottom);
    RecordBuilder lines(small ? kPolylineTo16 : kPolylineTo);
    lines.rect(covered(a)).u32(3);
    for (const Point& p : corners) {
      if (small) lines.u16(static_cast<std::uint16_t>(p.x)).u16(static_cast<std::uint16_t>(p.y));
      else lines.i32(p.x).i32(p.y);
    }
    writer_.add(std::move(lines));
    writer_.add(RecordBuilder(kCloseFigure));
  }
  // The path has to be finished before it can be selected as a clip.
  writer_.add(RecordBuilder(kEndPath));
  RecordBuilder clip(kSelectClipPath);
  // Intersects with the clip already in force, so the picture cannot spill out of it.
  clip.u32(1 /* RGN_AND */);
  writer_.add(std::move(clip));
  // Nearest pixels: the clip runs along pixel edges, and no smoothing
  // brings the colours of transparent pixels in.
  const StretchMode previous = set_stretch_mode(StretchMode::ColorOnColor);
  stretch_dib_bits(dest, {0, 0, picture.size.width, picture.size.height}, picture.bits.data(), picture.info, kSrcCopy);
  RecordBuilder restore(kRestoreDC);
  // Minus one means the state saved last, the one from the start of this method.
  restore.i32(-1);
  writer_.add(std::move(restore));
  // RestoreDC already resets the mode on playback, so just the mirrored member is put back,
  // without another record.
  stretch_mode_ = previous;
}

}  // namespace orvik::platform::emf
