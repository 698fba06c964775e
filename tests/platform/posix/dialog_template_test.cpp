/*
 * Checks the dialog and string readers against the resources embedded in the program. The embedded
 * bytes are split into entries, one entry is picked by type and id, and its data is decoded into a
 * dialog whose fields are compared with literals, so a change to the resources has to be repeated
 * here. The main dialog covers the extended template form and the about box the plain one. Cut
 * copies of the main dialog must be refused as a whole.
 */
#include "platform/winres/dialog_template.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/posix/embedded_resources.h"
#include "platform/winres/res_file.h"
#include "platform/winres/string_table.h"
#include "res/resource_ids.h"

namespace orvik::platform::winres {
namespace {

// A missing entry and a template that does not parse both come back as nullopt, so the callers
// assert on the result before they read it.
std::optional<DialogTemplate> embedded_dialog(std::uint16_t id) {
  const auto entries = parse_res_file(posix::embedded_resources());
  const auto found = find_resource(entries, kTypeDialog, id);
  if (!found) return std::nullopt;
  return parse_dialog_template(found->data);
}

struct ExpectedControl {
  std::int32_t id;
  ControlClass kind;
  std::u16string text;
  std::int16_t x, y, cx, cy;
  std::uint32_t style;
};

constexpr std::uint32_t kChild = 0x40000000, kVisible = 0x10000000, kBorder = 0x00800000, kVScroll = 0x00200000,
                        kHScroll = 0x00100000, kTabStop = 0x00010000, kGroup = 0x00020000;
// The low bits depend on the control's class: 0x1 here is a list box style and has another meaning
// on the buttons below.
constexpr std::uint32_t kListStyle = kChild | kVisible | kBorder | kVScroll | kHScroll | kTabStop | 0x1 | 0x2 | 0x100;

TEST(DialogTemplate, MainDialogHasEveryControlWithItsIdTextGeometryAndStyle) {
  const auto dialog = embedded_dialog(IDD_ORVIK_MAIN);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->extended);
  // The whole word is compared, 0x90C800C0 in all, so an extra bit fails as well as a missing one.
  EXPECT_EQ(dialog->style, 0x80000000u | kVisible | 0x00C00000u | 0x00080000u | 0x80u | 0x40u);
  EXPECT_EQ(dialog->ex_style, 0x00040000u);
  EXPECT_EQ((std::array<int, 4>{dialog->x, dialog->y, dialog->cx, dialog->cy}), (std::array<int, 4>{0, 0, 359, 201}));
  EXPECT_EQ(dialog->caption, u"test ListBox click");
  EXPECT_EQ(dialog->face, u"ＭＳ Ｐゴシック");
  EXPECT_EQ(dialog->point_size, 9);
  // Weight, italic and charset are stored in extended templates alone; a plain one has just the
  // point size and face.
  EXPECT_EQ(dialog->weight, 0);
  EXPECT_FALSE(dialog->italic);
  EXPECT_EQ(dialog->charset, 1);

  // Rows stand in template order, since they are matched by index and not by id.
  const ExpectedControl expected[] = {
      {1, ControlClass::kButton, u"OK", 308, 0, 50, 14, kChild | kTabStop | 0x1},
      {2, ControlClass::kButton, u"ｷｬﾝｾﾙ", 0, 0, 42, 14, kChild | kVisible | kTabStop},
      {1000, ControlClass::kListBox, u"", 0, 17, 117, 155, kListStyle},
      {1001, ControlClass::kListBox, u"", 120, 17, 117, 155, kListStyle | 0x10},
      {1002, ControlClass::kListBox, u"", 240, 17, 117, 155, kListStyle | 0x10},
      {1003, ControlClass::kEdit, u"", 45, 1, 307, 12, kChild | kVisible | kBorder | 0x80 | 0x800},
  };
  ASSERT_EQ(dialog->controls.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& got = dialog->controls[i];
    const auto& want = expected[i];
    SCOPED_TRACE(want.id);
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.control_class, want.kind);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ((std::array<int, 4>{got.x, got.y, got.cx, got.cy}), (std::array<int, 4>{want.x, want.y, want.cx, want.cy}));
    EXPECT_EQ(got.style, want.style);
    EXPECT_EQ(got.ex_style, 0u);
  }
}

TEST(DialogTemplate, AboutBoxIsAPlainTemplateWithItsIconAndTexts) {
  const auto dialog = embedded_dialog(IDD_ABOUTBOX);
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->extended);
  EXPECT_EQ(dialog->caption, u"Orvikのﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(dialog->cx, 235);
  EXPECT_EQ(dialog->cy, 55);
  ASSERT_EQ(dialog->controls.size(), 4u);
  EXPECT_EQ(dialog->controls[0].control_class, ControlClass::kStatic);
  // The low five bits of a static control's style hold its type; the mask leaves the other bits
  // open.
  EXPECT_EQ(dialog->controls[0].style & 0x1F, 0x3u);  // an icon
  EXPECT_EQ(dialog->controls[0].text_resource, IDR_MAINFRAME);
  EXPECT_EQ(dialog->controls[1].text, u"Orvik Version 1.0");
  EXPECT_EQ(dialog->controls[1].style, kChild | kVisible | 0x80 | kGroup);
  EXPECT_EQ(dialog->controls[3].id, 1);
  EXPECT_EQ(dialog->controls[3].style, kChild | kVisible | kGroup | kTabStop | 0x1);
}

TEST(StringTable, AboutItemTextKeepsTheBlankAfterTheName) {
  EXPECT_EQ(find_string(parse_res_file(posix::embedded_resources()), IDS_ABOUTBOX), u"Orvik のﾊﾞｰｼﾞｮﾝ情報(&A)...");
  // An id without a text gives an empty string, not an error. Strings lie in blocks of 16, so 4242
  // is looked for in block 4242 / 16 + 1 = 266, at place 2.
  EXPECT_EQ(find_string(parse_res_file(posix::embedded_resources()), 4242), u"");
}

TEST(DialogTemplate, TruncatedTemplatesAreRefused) {
  const auto entries = parse_res_file(posix::embedded_resources());
  const auto found = find_resource(entries, kTypeDialog, IDD_ORVIK_MAIN);
  ASSERT_TRUE(found);
  // A step of 7 makes the cuts fall on every remainder modulo 4 (0, 7, 14, 21 give 0, 3, 2, 1), so
  // they also land inside aligned fields.
  for (std::size_t cut = 0; cut < found->data.size(); cut += 7) {
    EXPECT_FALSE(parse_dialog_template(found->data.first(cut))) << cut;
  }
}

}  // namespace
}  // namespace orvik::platform::winres
