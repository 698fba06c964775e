// Bitmap records: StretchDIBits, BitBlt, StretchBlt, AlphaBlend,
// SetDIBitsToDevice, and the pattern brushes made from bitmaps.
#include <algorithm>
#include <cstdlib>

#include "platform/emf/emf_records.h"
#include "platform/emf/playback.h"

namespace orvik::platform::emf {
namespace {

// Turns bitmap records into images or solid fills on the canvas, and bitmaps meant as patterns
// into brushes. bitmap_record sorts the records by kind: those without a source bitmap go to
// fill_pattern, those with one to draw_dib, and the unscaled copy to set_dibits_to_device. The
// first two map logical corners through full() and snap them, so position and size follow the
// mapping in dc_. Offsets and sizes come from the file, so holds must accept them before span is
// called. While a path is being built, these records draw nothing.
constexpr std::uint32_t kBlackOnWhite = 1, kHalftone = 4;
constexpr std::uint32_t kBlackness = 0x00000042, kWhiteness = 0x00FF0062, kPatCopy = 0x00F00021;
constexpr std::uint32_t kPatInvert = 0x005A0049, kDstInvert = 0x00550009, kSrcInvert = 0x00660046;
constexpr std::uint32_t kDibRgbColours = 0;

// Offsets of the fields shared by BitBlt, StretchBlt and AlphaBlend.
struct BltLayout {
  // cx_src and cy_src end at byte 108, past the 100 bytes asked of a BitBlt, so they may be read
  // only for the two stretching records.
  static constexpr std::size_t x = 24, y = 28, cx = 32, cy = 36, rop = 40, x_src = 44, y_src = 48;
  static constexpr std::size_t usage = 80, bmi = 84, bits = 92, cx_src = 100, cy_src = 104;
};

}  // namespace

// Carries out a blit that has no source. Operations other than the five tested here are passed
// over, not reported as malformed.
Step Playback::fill_pattern(const RecordFields&, std::uint32_t rop, std::int32_t x, std::int32_t y, std::int32_t w,
                            std::int32_t h) {
  if (building_path_) return Step::Ok;
  const Transform t = full();
  const PointF from{static_cast<double>(x), static_cast<double>(y)};
  // Added as doubles: x = 2147483647 with w = 1 gives 2147483648 instead of overflowing 32 bits.
  const PointF to{static_cast<double>(x) + w, static_cast<double>(y) + h};
  // Inverting operations combine with the target: the canvas does that
  // for images, so the brush colour is drawn as a one-pixel picture.
  if (rop == kPatInvert || rop == kDstInvert) {
    // Only the pattern operation needs a brush; inverting the target works with a null one.
    if (rop == kPatInvert && dc_.brush.null) return Step::Ok;
    const Colour c = dc_.brush.colour;
    const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(blue_of(c)), static_cast<std::uint8_t>(green_of(c)),
                                   static_cast<std::uint8_t>(red_of(c)), 0xFF};
    // draw keeps a pointer to this local view, so it has to live until canvas_.image returns.
    const DibView brush = composed_dib(pixel, 1, 1);
    ImageDraw draw;
    draw.dib = &brush;
    draw.source = {0, 0, 1, 1};
    // Three corners fix the parallelogram, so a rotated or sheared mapping needs no case of its
    // own.
    draw.origin = snap(t.apply(from));
    draw.x_end = snap(t.apply({to.x, from.y}));
    draw.y_end = snap(t.apply({from.x, to.y}));
    // The brush colour is now the source, so XOR with the pattern becomes XOR with the source.
    draw.rop = rop == kPatInvert ? kSrcInvert : kDstInvert;
    canvas_.image(draw);
    return Step::Ok;
  }
  std::optional<Colour> colour;
  // Blackness and whiteness ignore the brush and paint even when it is null.
  if (rop == kBlackness) colour = 0;
  else if (rop == kWhiteness) colour = 0xFFFFFF;
  else if (rop == kPatCopy && !dc_.brush.null) colour = dc_.brush.colour;
  if (!colour) return Step::Ok;
  Path box = Path::rectangle(from, to);
  box.transform(t);
  canvas_.fill(box, *colour, true);
  return Step::Ok;
}

// Draws a stretched source region. bmi_at and bits_at are where the record keeps each offset and
// size pair, and the caller must already have checked that those fields exist. bottom_up_source
// says that source.y counts from the bottom row when the bitmap is stored bottom-up.
Step Playback::draw_dib(const RecordFields& f, std::size_t bmi_at, std::size_t bits_at, SourceRegion source,
                        bool bottom_up_source, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                        std::uint32_t rop, bool blend, std::uint8_t constant_alpha, bool per_pixel_alpha) {
  const std::uint32_t bmi_offset = f.u32(bmi_at), bmi_size = f.u32(bmi_at + 4);
  const std::uint32_t bits_offset = f.u32(bits_at), bits_size = f.u32(bits_at + 4);
  if (!f.holds(bmi_offset, bmi_size) || !f.holds(bits_offset, bits_size)) return Step::Malformed;
  const std::optional<DibView> dib = read_dib(f.span(bmi_offset, bmi_size), f.span(bits_offset, bits_size));
  if (!dib) return Step::Ok;  // a format we do not draw, or larger than we allow
  // Worked in 64 bits: the fields are the file's, any values at all. A
  // source region far outside the bitmap is passed over.
  std::int64_t sx = source.x, sy = source.y, sw = source.width, sh = source.height;
  double dx = x, dy = y, dw = w, dh = h;
  // A mirrored source flips the picture: swap the destination's corners.
  if (sw < 0) sx += sw, sw = -sw, dx += dw, dw = -dw;
  // With sy = 10, sh = -4, dy = 100 and dh = 50 this gives rows 6 to 10 drawn from 150 back to
  // 100. It has to come before the next step, which needs a positive height.
  if (sh < 0) sy += sh, sh = -sh, dy += dh, dh = -dh;
  // Turns y into a count from the top: in a bitmap 100 high, 30 rows from y = 0 start at row 70.
  if (bottom_up_source && dib->bottom_up) sy = dib->height - sy - sh;
  constexpr std::int64_t kReach = 2 * kMaxDibSide;
  // Tested before the values are narrowed to 32 bits for draw.source. An empty region is not an
  // error.
  if (sw == 0 || sh == 0 || sw > kReach || sh > kReach || std::llabs(sx) > kReach || std::llabs(sy) > kReach) return Step::Ok;
  if (dw == 0 || dh == 0 || building_path_) return Step::Ok;

  const Transform t = full();
  ImageDraw draw;
  draw.dib = &*dib;
  draw.source = {static_cast<std::int32_t>(sx), static_cast<std::int32_t>(sy), static_cast<std::int32_t>(sw),
                 static_cast<std::int32_t>(sh)};
  draw.origin = snap(t.apply({dx, dy}));
  // A negative dw puts x_end on the other side of origin, which is how a mirrored picture reaches
  // the canvas.
  draw.x_end = snap(t.apply({dx + dw, dy}));
  draw.y_end = snap(t.apply({dx, dy + dh}));
  // AlphaBlend stretches BLACKONWHITE as COLORONCOLOR: it never ANDs.
  draw.filter = dc_.stretch_mode == kHalftone                 ? Filter::Area
                : dc_.stretch_mode == kBlackOnWhite && !blend ? Filter::AndScans
                                                              : Filter::Nearest;
  draw.rop = rop;
  draw.blend = blend;
  draw.constant_alpha = constant_alpha;
  draw.per_pixel_alpha = per_pixel_alpha;
  canvas_.image(draw);
  return Step::Ok;
}

// The bitmap's pixels one to one from the destination's device point on,
// whatever the mapping; only the scan lines the record carries.
Step Playback::set_dibits_to_device(const RecordFields& f) {
  if (!f.need(76)) return Step::Malformed;
  const std::uint32_t bmi_offset = f.u32(48), bmi_size = f.u32(52), bits_offset = f.u32(56), bits_size = f.u32(60);
  if (!f.holds(bmi_offset, bmi_size) || !f.holds(bits_offset, bits_size)) return Step::Malformed;
  if (f.u32(64) != kDibRgbColours || building_path_) return Step::Ok;
  const std::optional<DibBand> band =
      read_dib_band(f.span(bmi_offset, bmi_size), f.span(bits_offset, bits_size), f.u32(68), f.u32(72));
  if (!band) return Step::Ok;
  const DibView& dib = band->view;
  // The source rectangle in rows from the picture's top (its y counts from
  // the bottom of a bottom-up bitmap), cut to the bitmap and the band.
  const std::int64_t x = f.i32(32), width = f.i32(40), height = f.i32(44);
  // full_height is used because the view holds only the band: with a full height of 100, y = 10
  // and height = 20, top is 70.
  const std::int64_t top = dib.bottom_up ? band->full_height - std::int64_t{f.i32(36)} - height : f.i32(36);
  const std::int64_t x0 = std::max<std::int64_t>(x, 0), x1 = std::min<std::int64_t>(x + width, dib.width);
  // With top = 30, height = 20 and a band of 16 rows from row 40, rows 40 to 50 remain. A negative
  // width or height leaves nothing and ends at the test below.
  const std::int64_t y0 = std::max<std::int64_t>(top, band->top);
  const std::int64_t y1 = std::min<std::int64_t>(top + height, std::int64_t{band->top} + dib.height);
  if (x0 >= x1 || y0 >= y1) return Step::Ok;

  // Only this one point goes through the mapping; the sizes below are added in canvas pixels, so
  // no scale applies.
  const PointF at = device({static_cast<double>(f.i32(24)), static_cast<double>(f.i32(28))});
  ImageDraw draw;
  draw.dib = &dib;
  draw.source = {static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0 - band->top),
                 static_cast<std::int32_t>(x1 - x0), static_cast<std::int32_t>(y1 - y0)};
  // Moves the origin by the columns and rows cut off, so that the remaining pixels keep their
  // places.
  draw.origin = {at.x + static_cast<double>(x0 - x), at.y + static_cast<double>(y0 - top)};
  draw.x_end = {draw.origin.x + static_cast<double>(x1 - x0), draw.origin.y};
  draw.y_end = {draw.origin.x, draw.origin.y + static_cast<double>(y1 - y0)};
  canvas_.image(draw);
  return Step::Ok;
}

// handled tells a type that is not dealt with here from a record that was passed over, since both
// return Ok.
Step Playback::bitmap_record(std::uint32_t type, const RecordFields& f, bool& handled) {
  handled = true;
  switch (type) {
    case kStretchDIBits: {
      if (!f.need(80)) return Step::Malformed;
      if (f.u32(64) != kDibRgbColours) return Step::Ok;
      if (f.u32(52) == 0) return fill_pattern(f, f.u32(68), f.i32(24), f.i32(28), f.i32(72), f.i32(76));
      return draw_dib(f, 48, 56, {f.i32(32), f.i32(36), f.i32(40), f.i32(44)}, true, f.i32(24), f.i32(28), f.i32(72),
                      f.i32(76), f.u32(68), false, 255, false);
    }
    case kSetDIBitsToDevice:
      return set_dibits_to_device(f);
    case kBitBlt:
    case kStretchBlt:
    case kAlphaBlend: {
      using L = BltLayout;
      const bool stretch = type != kBitBlt;
      if (!f.need(stretch ? 108 : 100)) return Step::Malformed;
      const std::int32_t w = f.i32(L::cx), h = f.i32(L::cy);
      // Comes before the usage test, because the colour usage means nothing without a bitmap.
      if (f.u32(L::bmi + 4) == 0) return fill_pattern(f, f.u32(L::rop), f.i32(L::x), f.i32(L::y), w, h);
      if (f.u32(L::usage) != kDibRgbColours) return Step::Ok;
      // BitBlt has no source size of its own, so the destination's logical size is taken as source
      // pixels.
      const SourceRegion source{f.i32(L::x_src), f.i32(L::y_src), stretch ? f.i32(L::cx_src) : w,
                                stretch ? f.i32(L::cy_src) : h};
      // For AlphaBlend this field holds the blend function: 0x01800000 means a constant alpha of
      // 0x80 and, from bit 24, alpha in each pixel.
      const std::uint32_t rop = f.u32(L::rop);
      const bool blend = type == kAlphaBlend;
      return draw_dib(f, L::bmi, L::bits, source, false, f.i32(L::x), f.i32(L::y), w, h, blend ? kSrcCopy : rop, blend,
                      static_cast<std::uint8_t>(rop >> 16), blend && ((rop >> 24) & 1));
    }
    case kCreateMonoBrush:
    case kCreateDibPatternBrushPt: {
      // Slot 0 cannot be created, and the header's handle count bounds the table.
      if (!f.need(32) || f.u32(8) == 0 || f.u32(8) >= header_.handles) return Step::Malformed;
      const std::uint32_t bmi_offset = f.u32(16), bmi_size = f.u32(20), bits_offset = f.u32(24), bits_size = f.u32(28);
      // Checked before the slot is touched, so a malformed record leaves the old object in place.
      if (!f.holds(bmi_offset, bmi_size) || !f.holds(bits_offset, bits_size)) return Step::Malformed;
      // A pattern is drawn as a solid fill in its mean colour.
      GdiObject& o = objects_[f.u32(8)] = {};
      o.kind = GdiObject::Kind::Brush;
      // Mid grey remains when the bitmap cannot be read or averaged; the brush exists either way.
      o.brush.colour = 0x808080;
      if (const auto dib = read_dib(f.span(bmi_offset, bmi_size), f.span(bits_offset, bits_size))) {
        std::uint32_t mean = 0;
        // Shrinks the whole bitmap to one pixel. Red and blue then change places: a mean of
        // 0xFF102030 becomes the colour 0x302010.
        if (resample(*dib, {0, 0, dib->width, dib->height}, 1, 1, {0, 0, 1, 1}, Filter::Area, false, &mean, 1))
          o.brush.colour = ((mean >> 16) & 0xFF) | (mean & 0xFF00) | ((mean & 0xFF) << 16);
      }
      return Step::Ok;
    }
    default:
      handled = false;
      return Step::Ok;
  }
}

}  // namespace orvik::platform::emf
