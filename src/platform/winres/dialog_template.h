// Reading a compiled dialog template (the classic and the extended form), so
// that a backend without the Windows dialog manager can lay out the same
// controls from the same resource.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvik::platform::winres {

// Predefined window classes, by their ordinals in a template.
enum class ControlClass : std::uint16_t {
  kButton = 0x80,
  kEdit = 0x81,
  kStatic = 0x82,
  kListBox = 0x83,
  kScrollBar = 0x84,
  kComboBox = 0x85,
  kOther = 0,
};

struct ControlTemplate {
  std::int32_t id = 0;
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  ControlClass control_class = ControlClass::kOther;
  std::u16string class_name;  // when the class is given by name
  std::u16string text;
  std::uint16_t text_resource = 0;  // an ordinal title (the icon of an SS_ICON static)
};

struct DialogTemplate {
  bool extended = false;
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::u16string caption;
  std::uint16_t point_size = 0;
  std::uint16_t weight = 0;
  bool italic = false;
  std::uint8_t charset = 0;
  std::u16string face;
  std::vector<ControlTemplate> controls;
};

// Nothing when the bytes are not a whole template.
std::optional<DialogTemplate> parse_dialog_template(std::span<const std::uint8_t> bytes);

}  // namespace orvik::platform::winres
