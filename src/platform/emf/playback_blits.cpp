// MaskBlt and PlgBlt: a region of a source bitmap into a parallelogram,
// through an optional monochrome mask whose set bits choose the foreground
// operation and clear bits the background one. Copying the source and
// keeping the target are drawn, in any pairing; other operations are not.
#include <vector>

#include "platform/emf/emf_records.h"
#include "platform/emf/playback.h"

namespace orvik::platform::emf {
namespace {

constexpr std::uint32_t kDibRgbColours = 0;
constexpr std::uint32_t kCopyCode = 0xCC, kKeepCode = 0xAA;  // SRCCOPY, and the target left alone

// Offsets of the fields both records have after their destination.
struct SourceFields {
  std::size_t x, y, usage, bmi, bits, mask_x, mask_y, mask_bmi, mask_bits;
};
constexpr SourceFields kMaskBltFields{44, 48, 80, 84, 92, 100, 104, 112, 120};
constexpr SourceFields kPlgBltFields{48, 52, 92, 96, 104, 112, 116, 124, 132};

}  // namespace

struct Playback::MaskedBlit {
  SourceFields at;
  std::int32_t width = 0, height = 0;  // of the source region
  PointF origin, x_end, y_end;         // logical corners of the destination
  std::uint8_t foreground = kCopyCode, background = kCopyCode;
};

Step Playback::blit_record(std::uint32_t type, const RecordFields& f, bool& handled) {
  handled = true;
  switch (type) {
    case kMaskBlt: {
      if (!f.need(128)) return Step::Malformed;
      const double x = f.i32(24), y = f.i32(28), w = f.i32(32), h = f.i32(36);
      const std::uint32_t rop = f.u32(40);
      return masked_blit(f, {kMaskBltFields,
                             f.i32(32),
                             f.i32(36),
                             {x, y},
                             {x + w, y},
                             {x, y + h},
                             static_cast<std::uint8_t>(rop >> 16),
                             static_cast<std::uint8_t>(rop >> 24)});
    }
    case kPlgBlt: {
      if (!f.need(140)) return Step::Malformed;
      auto corner = [&](std::size_t at) {
        return PointF{static_cast<double>(f.i32(at)), static_cast<double>(f.i32(at + 4))};
      };
      return masked_blit(
          f, {kPlgBltFields, f.i32(56), f.i32(60), corner(24), corner(32), corner(40), kCopyCode, kKeepCode});
    }
    default:
      handled = false;
      return Step::Ok;
  }
}

Step Playback::masked_blit(const RecordFields& f, const MaskedBlit& blit) {
  const SourceFields& at = blit.at;
  const std::uint32_t bmi_offset = f.u32(at.bmi), bmi_size = f.u32(at.bmi + 4);
  const std::uint32_t bits_offset = f.u32(at.bits), bits_size = f.u32(at.bits + 4);
  const std::uint32_t mask_bmi_offset = f.u32(at.mask_bmi), mask_bmi_size = f.u32(at.mask_bmi + 4);
  const std::uint32_t mask_bits_offset = f.u32(at.mask_bits), mask_bits_size = f.u32(at.mask_bits + 4);
  if (!f.holds(bmi_offset, bmi_size) || !f.holds(bits_offset, bits_size) || !f.holds(mask_bmi_offset, mask_bmi_size) ||
      !f.holds(mask_bits_offset, mask_bits_size))
    return Step::Malformed;
  if (f.u32(at.usage) != kDibRgbColours || building_path_ || bmi_size == 0) return Step::Ok;
  const std::optional<DibView> dib = read_dib(f.span(bmi_offset, bmi_size), f.span(bits_offset, bits_size));
  std::optional<MaskView> mask;
  if (mask_bmi_size != 0)
    mask = read_mask(f.span(mask_bmi_offset, mask_bmi_size), f.span(mask_bits_offset, mask_bits_size));
  auto drawn = [](std::uint8_t code) { return code == kCopyCode || code == kKeepCode; };
  // Without a mask only the foreground operation applies.
  const bool drawable = drawn(blit.foreground) && (mask_bmi_size == 0 || drawn(blit.background));
  const std::int64_t w = blit.width, h = blit.height;
  if (!dib || (mask_bmi_size != 0 && !mask) || !drawable || w <= 0 || h <= 0 || w * h > kMaxComposedPixels)
    return Step::Ok;

  // The source region, premultiplied: opaque where the chosen operation
  // copies, transparent where it keeps the target (and beyond the bitmap).
  const std::int64_t sx = f.i32(at.x), sy = f.i32(at.y), mx = f.i32(at.mask_x), my = f.i32(at.mask_y);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w * h) * 4, 0);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(dib->width));
  for (std::int64_t j = 0; j < h; ++j) {
    if (sy + j < 0 || sy + j >= dib->height) continue;
    convert_row(*dib, static_cast<std::int32_t>(sy + j), false, row.data());
    for (std::int64_t i = 0; i < w; ++i) {
      const bool copies = (mask && !mask->set(mx + i, my + j) ? blit.background : blit.foreground) == kCopyCode;
      if (!copies || sx + i < 0 || sx + i >= dib->width) continue;
      const std::uint32_t p = row[static_cast<std::size_t>(sx + i)];
      std::uint8_t* out = bytes.data() + static_cast<std::size_t>(j * w + i) * 4;
      for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(p >> (8 * k));
    }
  }
  const DibView composed = composed_dib(bytes, static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));

  const Transform t = full();
  ImageDraw draw;
  draw.dib = &composed;
  draw.source = {0, 0, composed.width, composed.height};
  draw.origin = snap(t.apply(blit.origin));
  draw.x_end = snap(t.apply(blit.x_end));
  draw.y_end = snap(t.apply(blit.y_end));
  draw.filter = Filter::Nearest;
  draw.blend = true;
  draw.per_pixel_alpha = true;
  canvas_.image(draw);
  return Step::Ok;
}

}  // namespace orvik::platform::emf
