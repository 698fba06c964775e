// EMR_EXTTEXTOUTW and its 8-bit twin.
#include <cmath>

#include "platform/emf/emf_records.h"
#include "platform/emf/playback.h"

namespace orvik::platform::emf {
namespace {

constexpr std::uint32_t kEtoOpaque = 0x2, kEtoClipped = 0x4, kEtoPdy = 0x2000;
constexpr std::uint32_t kTaUpdateCp = 0x1;
// The fixed part of the record, up to and including the advance offset at byte 72.
constexpr std::size_t kTextFields = 76;

}  // namespace

Step Playback::text_record(std::uint32_t type, const RecordFields& f) {
  if (!f.need(kTextFields)) return Step::Malformed;
  const PointF reference{static_cast<double>(f.i32(36)), static_cast<double>(f.i32(40))};
  const std::uint32_t count = f.u32(44), string_at = f.u32(48), options = f.u32(52), dx_at = f.u32(72);
  const bool wide = type == kExtTextOutW;
  // Checked before the loop so that a huge count is refused and not read; the product is taken in
  // 64 bits so it cannot wrap.
  if (!f.holds(string_at, std::uint64_t{count} * (wide ? 2 : 1))) return Step::Malformed;

  const Transform t = full();
  TextDraw text;
  for (std::uint32_t i = 0; i < count; ++i)
    text.text.push_back(wide ? static_cast<char16_t>(f.u16(string_at + 2ull * i)) : static_cast<char16_t>(f.u8(string_at + i)));

  const bool update_position = (dc_.text_align & kTaUpdateCp) != 0;
  // With TA_UPDATECP the text starts at the current position and the record's reference point is
  // ignored.
  text.origin = t.apply(update_position ? dc_.position : reference);
  // Advances are logical widths along the baseline; with ETO_PDY each has
  // a vertical part after it, which we do not follow.
  const std::uint64_t dx_step = (options & kEtoPdy) ? 8 : 4;
  // The length of the mapped x unit, which holds under rotation too: m11 = 0 and m12 = 2 give 2.
  const double x_scale = std::hypot(t.m11, t.m12);
  // Advances that are absent or run past the record are left out; the text is still drawn, but the
  // current position does not move.
  if (dx_at != 0 && f.holds(dx_at, count * dx_step)) {
    double width = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
      text.advances.push_back(f.i32(dx_at + i * dx_step) * x_scale);
      width += f.i32(dx_at + i * dx_step);
    }
    // Unscaled, as the position is logical. The origin was taken above, so this moves the next
    // text and not this one.
    if (update_position) dc_.position.x += width;
  }
  text.align = dc_.text_align;
  text.face = dc_.font.face;
  text.height = dc_.font.height * std::hypot(t.m21, t.m22);
  text.weight = dc_.font.weight;
  text.italic = dc_.font.italic, text.underline = dc_.font.underline, text.strike_out = dc_.font.strike_out;
  // Escapement is in tenths of a degree: 900 becomes 90.
  text.angle = dc_.font.escapement / 10.0;
  text.colour = dc_.text_colour;
  text.opaque = dc_.background_mode == 2;
  text.background = dc_.background;
  text.clipped = (options & kEtoClipped) != 0;
  text.fill_box = (options & kEtoOpaque) != 0;
  const double l = f.i32(56), top = f.i32(60), r = f.i32(64), b = f.i32(68);
  // The corners are mapped one by one, going round the box, so a rotated box keeps its shape.
  text.box[0] = snap(t.apply({l, top})), text.box[1] = snap(t.apply({r, top}));
  text.box[2] = snap(t.apply({r, b})), text.box[3] = snap(t.apply({l, b}));
  if (building_path_) return Step::Ok;  // text in a path bracket adds no outline here
  canvas_.text(text);
  return Step::Ok;
}

}  // namespace orvik::platform::emf
