#include <windows.h>

#include <gtest/gtest.h>

#include "app/main_dialog.h"
#include "platform/resources.h"
#include "res/resource_ids.h"
#include "support/ui_driver.h"

namespace orvik {
namespace {

// The window menu ends with a separator and the about item from string 101;
// dragging the minimised dialog shows the program's icon.
TEST(Win32MainDialog, SystemMenuItemAndDragIcon) {
  MainDialog dialog;
  std::string item;
  UINT separator_state = 0;
  int items = 0;
  LRESULT drag_icon = 0;
  LRESULT big_icon = 0;
  testing::when_shown([&] {
    HWND window = static_cast<HWND>(dialog.Handle());
    HMENU menu = ::GetSystemMenu(window, FALSE);
    items = ::GetMenuItemCount(menu);
    separator_state = ::GetMenuState(menu, static_cast<UINT>(items - 2), MF_BYPOSITION);
    char text[256] = {};
    ::GetMenuStringA(menu, IDM_ABOUTBOX, text, sizeof text, MF_BYCOMMAND);
    item = text;
    drag_icon = ::SendMessageA(window, WM_QUERYDRAGICON, 0, 0);
    big_icon = ::SendMessageA(window, WM_GETICON, ICON_BIG, 0);
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
  EXPECT_EQ(item, platform::load_string(IDS_ABOUTBOX));
  EXPECT_FALSE(item.empty());
  EXPECT_NE(separator_state & MF_SEPARATOR, 0u);
  const auto icon = reinterpret_cast<LRESULT>(platform::load_icon(IDR_MAINFRAME).Handle());
  EXPECT_NE(icon, 0);
  EXPECT_EQ(drag_icon, icon);
  EXPECT_EQ(big_icon, icon);
}

}  // namespace
}  // namespace orvik

#include <utility>
#include <vector>

#include "app/about_dialog.h"

namespace orvik {
namespace {

struct StaticText {
  std::wstring text;
  int width_units;  // the control's width in dialog units
};

// The dialog manager's horizontal base unit for a font: the average width
// of the 52 Latin letters, rounded.
int horizontal_base_unit(HDC dc) {
  SIZE letters{};
  ::GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  return (letters.cx / 26 + 1) / 2;
}

// The about box's text lines, its font and each line's width in dialog
// units, as the running dialog has them.
std::pair<LOGFONTW, std::vector<StaticText>> about_box_texts() {
  AboutDialog about;
  LOGFONTW font{};
  std::vector<StaticText> texts;
  testing::when_shown([&] {
    HWND window = static_cast<HWND>(about.Handle());
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    HDC dc = ::GetDC(window);
    HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)));
    const int unit = horizontal_base_unit(dc);
    ::SelectObject(dc, previous);
    ::ReleaseDC(window, dc);
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
      wchar_t class_name[16] = {};
      ::GetClassNameW(child, class_name, 16);
      if (::lstrcmpiW(class_name, L"Static") != 0 || (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) continue;
      wchar_t text[256] = {};
      const int length = ::GetWindowTextW(child, text, 256);
      RECT client{};
      ::GetClientRect(child, &client);
      texts.push_back({std::wstring(text, static_cast<std::size_t>(length)), ::MulDiv(client.right, 4, unit)});
    }
    about.EndDialog(platform::kIdOk);
  });
  about.DoModal();
  return {font, texts};
}

// Each line of the about box fits its control when the dialog font is made
// for 96 and for 144 dots per inch, as the dialog manager lays it out there.
TEST(Win32AboutDialog, TextLinesFitTheirControlsAt96And144Dpi) {
  const auto [template_font, texts] = about_box_texts();
  ASSERT_EQ(texts.size(), 2u);
  for (int dpi : {96, 144}) {
    LOGFONTW scaled = template_font;
    scaled.lfHeight = -::MulDiv(9, dpi, 72);
    HFONT font = ::CreateFontIndirectW(&scaled);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = ::SelectObject(dc, font);
    const int unit = horizontal_base_unit(dc);
    for (const StaticText& line : texts) {
      SCOPED_TRACE(std::to_string(dpi) + " dpi, line " + std::to_string(&line - texts.data()));
      SIZE needed{};
      ::GetTextExtentPoint32W(dc, line.text.c_str(), static_cast<int>(line.text.size()), &needed);
      EXPECT_LE(needed.cx, ::MulDiv(line.width_units, unit, 4));
    }
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    ::DeleteObject(font);
  }
}

}  // namespace
}  // namespace orvik
