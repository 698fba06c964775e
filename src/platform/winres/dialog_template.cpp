/*
 * Decodes a dialog template in one forward pass of a single ByteReader: header, menu, window
 * class, caption, the font if the style announces one, then the controls. Each step relies on the
 * one before having left the cursor exactly at its end, so values that are not kept are still read
 * to move it. The first read that fails drops the whole dialog, so a caller gets a complete one or
 * nothing.
 */
#include "platform/winres/dialog_template.h"

#include "platform/winres/byte_reader.h"

namespace orvik::platform::winres {
namespace {

constexpr std::uint32_t kSetFont = 0x40;    // DS_SETFONT
constexpr std::uint32_t kShellFont = 0x48;  // DS_SHELLFONT

// A field that is absent (0), an ordinal (0xFFFF then the number) or a text.
bool read_name_or_ordinal(ByteReader& in, std::u16string& text, std::uint16_t& ordinal) {
  std::uint16_t first = 0;
  // Peeked, not read: when the field is a text, this unit is its first character and utf16z must
  // still find it.
  if (!in.peek_u16(first)) return false;
  text.clear();
  ordinal = 0;
  if (first == 0) return in.skip(2);
  if (first == 0xFFFF) return in.skip(2) && in.u16(ordinal);
  return in.utf16z(text);
}

// The predefined classes may also be named; the names ignore case.
ControlClass class_from_name(const std::u16string& name) {
  std::u16string lower;
  for (char16_t c : name) lower.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c);
  if (lower == u"button") return ControlClass::kButton;
  if (lower == u"edit") return ControlClass::kEdit;
  if (lower == u"static") return ControlClass::kStatic;
  if (lower == u"listbox") return ControlClass::kListBox;
  if (lower == u"scrollbar") return ControlClass::kScrollBar;
  if (lower == u"combobox") return ControlClass::kComboBox;
  return ControlClass::kOther;
}

bool read_rect(ByteReader& in, std::int16_t& x, std::int16_t& y, std::int16_t& cx, std::int16_t& cy) {
  return in.i16(x) && in.i16(y) && in.i16(cx) && in.i16(cy);
}

bool read_control(ByteReader& in, bool extended, ControlTemplate& control) {
  // Padding counts from the start of the template: when the data before ends at offset 50, this
  // control starts at 52.
  if (!in.align(4)) return false;
  std::uint32_t help_id = 0;
  // The extended form puts a help id first, swaps the two styles and widens the id to 32 bits.
  if (extended) {
    std::uint32_t id = 0;
    if (!in.u32(help_id) || !in.u32(control.ex_style) || !in.u32(control.style) ||
        !read_rect(in, control.x, control.y, control.cx, control.cy) || !in.u32(id)) {
      return false;
    }
    control.id = static_cast<std::int32_t>(id);
  } else {
    std::uint16_t id = 0;
    if (!in.u32(control.style) || !in.u32(control.ex_style) ||
        !read_rect(in, control.x, control.y, control.cx, control.cy) || !in.u16(id)) {
      return false;
    }
    // Sign-extended, so 0xFFFF becomes -1, the same id that 0xFFFFFFFF gives in the extended form.
    control.id = static_cast<std::int16_t>(id);
  }
  std::uint16_t class_ordinal = 0;
  if (!read_name_or_ordinal(in, control.class_name, class_ordinal)) return false;
  switch (class_ordinal) {
    case 0x80: case 0x81: case 0x82: case 0x83: case 0x84: case 0x85:
      control.control_class = static_cast<ControlClass>(class_ordinal);
      break;
    default:
      // Named classes arrive here with ordinal 0; an ordinal outside the six comes with an empty
      // name and so ends as kOther.
      control.control_class = class_from_name(control.class_name);
  }
  if (!read_name_or_ordinal(in, control.text, control.text_resource)) return false;
  std::uint16_t extra = 0;
  return in.u16(extra) && in.skip(extra);
}

}  // namespace

std::optional<DialogTemplate> parse_dialog_template(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  DialogTemplate dialog;
  std::uint16_t version = 0;
  std::uint16_t signature = 0;
  if (!in.u16(version) || !in.u16(signature)) return std::nullopt;
  std::uint16_t count = 0;
  if (version == 1 && signature == 0xFFFF) {
    dialog.extended = true;
    std::uint32_t help_id = 0;
    if (!in.u32(help_id) || !in.u32(dialog.ex_style) || !in.u32(dialog.style)) return std::nullopt;
  } else {
    // In the classic form those four bytes are the style, so they are read again from the start.
    in.seek(0);
    if (!in.u32(dialog.style) || !in.u32(dialog.ex_style)) return std::nullopt;
  }
  if (!in.u16(count) || !read_rect(in, dialog.x, dialog.y, dialog.cx, dialog.cy)) return std::nullopt;
  std::u16string menu;
  std::u16string window_class;
  std::uint16_t ordinal = 0;
  if (!read_name_or_ordinal(in, menu, ordinal) || !read_name_or_ordinal(in, window_class, ordinal) ||
      !in.utf16z(dialog.caption)) {
    return std::nullopt;
  }
  // Without a font in the style the controls follow the caption directly; reading one anyway would
  // eat into the first control.
  if ((dialog.style & kSetFont) != 0 || (dialog.style & kShellFont) == kShellFont) {
    if (!in.u16(dialog.point_size)) return std::nullopt;
    if (dialog.extended) {
      std::uint8_t italic = 0;
      if (!in.u16(dialog.weight) || !in.u8(italic) || !in.u8(dialog.charset)) return std::nullopt;
      dialog.italic = italic != 0;
    }
    if (!in.utf16z(dialog.face)) return std::nullopt;
  }
  // The count is 16 bits wide, so at most 65535 controls are made before their bytes are checked.
  dialog.controls.resize(count);
  for (ControlTemplate& control : dialog.controls) {
    if (!read_control(in, dialog.extended, control)) return std::nullopt;
  }
  return dialog;
}

}  // namespace orvik::platform::winres
