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
