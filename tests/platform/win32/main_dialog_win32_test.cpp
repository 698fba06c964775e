#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/about_dialog.h"
#include "app/main_dialog.h"
#include "app/plain_list.h"
#include "platform/application.h"
#include "platform/resources.h"
#include "res/resource_ids.h"
#include "support/private_cache.h"
#include "support/ui_driver.h"

ORVIK_SUITE_USES_PRIVATE_CACHE();

namespace orvik {
namespace {

std::string utf8_of(const wchar_t* text) {
  char utf8[1024] = {};
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
  return bytes > 1 ? std::string(utf8, static_cast<std::size_t>(bytes - 1)) : std::string();
}

// The window menu ends with a separator and the about item, whose text is
// string 101 as the user reads it; the minimised dialog (its small icon),
// the task switcher (its big icon) and a drag of the minimised dialog all
// show the program's icon.
TEST(Win32MainDialog, SystemMenuItemAndIcons) {
  MainDialog dialog;
  std::string item;
  std::string item_ansi;
  UINT separator_state = 0;
  UINT last_command = 0;
  LRESULT drag_icon = 0;
  LRESULT big_icon = 0;
  LRESULT small_icon = 0;
  testing::when_shown([&] {
    HWND window = static_cast<HWND>(dialog.Handle());
    HMENU menu = ::GetSystemMenu(window, FALSE);
    const int items = ::GetMenuItemCount(menu);
    separator_state = ::GetMenuState(menu, static_cast<UINT>(items - 2), MF_BYPOSITION);
    last_command = ::GetMenuItemID(menu, items - 1);
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, IDM_ABOUTBOX, text, 256, MF_BYCOMMAND);
    item = utf8_of(text);
    char ansi[256] = {};
    ::GetMenuStringA(menu, IDM_ABOUTBOX, ansi, sizeof ansi, MF_BYCOMMAND);
    item_ansi = ansi;
    drag_icon = ::SendMessageA(window, WM_QUERYDRAGICON, 0, 0);
    big_icon = ::SendMessageA(window, WM_GETICON, ICON_BIG, 0);
    small_icon = ::SendMessageA(window, WM_GETICON, ICON_SMALL, 0);
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
  EXPECT_EQ(item, "Orvik のﾊﾞｰｼﾞｮﾝ情報(&A)...");
  EXPECT_EQ(item_ansi, platform::load_string(IDS_ABOUTBOX));
  EXPECT_NE(separator_state & MF_SEPARATOR, 0u);
  EXPECT_EQ(last_command, static_cast<UINT>(IDM_ABOUTBOX));
  const auto icon = reinterpret_cast<LRESULT>(platform::load_icon(IDR_MAINFRAME).Handle());
  EXPECT_NE(icon, 0);
  EXPECT_EQ(drag_icon, icon);
  EXPECT_EQ(big_icon, icon);
  EXPECT_EQ(small_icon, icon);
}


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
      const bool icon = (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
      if (::lstrcmpiW(class_name, L"Static") != 0 || icon) continue;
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


// A click of the primary button at the centre of the list's row, given as
// hardware input: the window system decides which window it reaches. The
// move and the click go in one batch, so no other input comes between.
void real_click(HWND list, int row) {
  RECT item{};
  ::SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ::ClientToScreen(list, &at);
  INPUT inputs[3] = {};
  for (INPUT& input : inputs) input.type = INPUT_MOUSE;
  // Absolute positions are in 65,536ths of the primary screen.
  inputs[0].mi.dx = ::MulDiv(at.x, 65536, ::GetSystemMetrics(SM_CXSCREEN)) + 1;
  inputs[0].mi.dy = ::MulDiv(at.y, 65536, ::GetSystemMetrics(SM_CYSCREEN)) + 1;
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ::SendInput(3, inputs, sizeof(INPUT));
}

BOOL CALLBACK keep_other_shown_window(HWND window, LPARAM search) {
  auto& [except, found] = *reinterpret_cast<std::pair<HWND, HWND>*>(search);
  if (window == except || !::IsWindowVisible(window)) return TRUE;
  found = window;
  return FALSE;
}

HWND other_shown_window(HWND except) {
  std::pair<HWND, HWND> search{except, nullptr};
  ::EnumThreadWindows(::GetCurrentThreadId(), keep_other_shown_window, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

// The about box, made without a parent, is owned by the main window, which
// takes no input while the box is open; once it is closed a click works.
TEST(Win32AboutDialog, IsOwnedByTheMainWindowWhichTakesNoClicksMeanwhile) {
  MainDialog dialog;
  platform::set_main_window(&dialog);
  platform::ListBox list;
  HWND main_window = nullptr;
  HWND about = nullptr;
  HWND about_owner = nullptr;
  BOOL main_enabled_meanwhile = TRUE;
  int selected_meanwhile = -2;
  int selected_after = -2;
  int row = 0;
  std::function<void()> on_about_shown;
  testing::when_shown([&] {
    main_window = static_cast<HWND>(dialog.Handle());
    // Away from the corner where the other suites' dialogs open, since the
    // clicks below are real input on a shared screen.
    ::SetWindowPos(main_window, HWND_TOP, 640, 560, 0, 0, SWP_NOSIZE);
    list.Attach(dialog.GetDlgItem(IDC_PLAIN_LIST));
    FileList rows;
    for (char c = 'a'; c <= 'z'; ++c) rows.push_back(std::string(3, c));
    FillPlainList(rows, &list);
    // The lowest row fully in view lies outside the about box, which opens
    // at the top left of its owner.
    RECT client{};
    ::GetClientRect(static_cast<HWND>(list.Handle()), &client);
    row = client.bottom / list.GetItemHeight(0) - 1;
    // The about box is this thread's other shown window; the timer may fire
    // in its modal loop before it is shown, so look again until it is.
    on_about_shown = [&] {
      about = other_shown_window(main_window);
      if (about == nullptr) {
        testing::when_shown(on_about_shown);
        return;
      }
      about_owner = ::GetWindow(about, GW_OWNER);
      main_enabled_meanwhile = ::IsWindowEnabled(main_window);
      real_click(static_cast<HWND>(list.Handle()), row);
      testing::when_shown([&] {
        selected_meanwhile = list.GetCurSel();
        ::EndDialog(about, IDOK);
        testing::when_shown([&] {
          real_click(static_cast<HWND>(list.Handle()), row);
          testing::when_shown([&] {
            selected_after = list.GetCurSel();
            dialog.EndDialog(platform::kIdCancel);
          });
        });
      });
    };
    testing::when_shown(on_about_shown);
    testing::choose_menu_item(dialog, IDM_ABOUTBOX);
  });
  dialog.DoModal();
  list.Detach();
  platform::set_main_window(nullptr);
  EXPECT_NE(main_window, nullptr);
  EXPECT_EQ(about_owner, main_window);
  EXPECT_FALSE(main_enabled_meanwhile);
  EXPECT_EQ(selected_meanwhile, platform::kNoSelection);
  EXPECT_GT(row, 0);
  EXPECT_EQ(selected_after, row);
}

}  // namespace
}  // namespace orvik
