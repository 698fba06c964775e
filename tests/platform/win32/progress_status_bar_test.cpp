#include <windows.h>
#include <commctrl.h>
// The seam's own GetWindowText, not windows.h's ANSI macro.
#undef GetWindowText

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "progress/progress_meter.h"
#include "support/ui_driver.h"

namespace orvik {
namespace {

// A main window with the framework's standard status bar gets the progress
// there, and its title is left alone.
TEST(Win32ProgressStatusBar, ProgressGoesToTheStatusBarPane) {
  std::uint32_t now = 1000;
  platform::set_clock_for_tests([&] { return now; }, nullptr);
  progress_totals() = ProgressTotals{};
  MainDialog dialog;
  std::string during;
  std::string title_during;
  std::string after;
  std::string title;
  testing::when_shown([&] {
    HWND window = static_cast<HWND>(dialog.Handle());
    HWND bar = ::CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(59393)), nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    platform::set_main_window(&dialog);
    title = dialog.GetWindowText();
    char text[256] = {};
    {
      ProgressMeter meter("SetODLB_D_I ...", 40);
      now += 100;
      meter.SetPos(10);
      ::GetWindowTextA(bar, text, sizeof text);
      during = text;
      title_during = dialog.GetWindowText();
    }
    ::GetWindowTextA(bar, text, sizeof text);
    after = text;
    platform::set_main_window(nullptr);
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
  platform::set_clock_for_tests(nullptr, nullptr);
  progress_totals() = ProgressTotals{};
  EXPECT_EQ(during, "SetODLB_D_I ...  ( 10 / 40 )  ");
  EXPECT_EQ(title_during, title);
  EXPECT_EQ(after, "");
}

// Each meter looks the status bar up anew: one that has appeared since the
// last meter takes the progress, and one destroyed since sends it back to
// the title.
TEST(Win32ProgressStatusBar, EachMeterLooksTheBarUpAgain) {
  std::uint32_t now = 1000;
  platform::set_clock_for_tests([&] { return now; }, nullptr);
  progress_totals() = ProgressTotals{};
  MainDialog dialog;
  struct Shown {
    std::string bar;
    std::string title;
  };
  std::vector<Shown> shown;
  std::string title;
  testing::when_shown([&] {
    HWND window = static_cast<HWND>(dialog.Handle());
    platform::set_main_window(&dialog);
    title = dialog.GetWindowText();
    HWND bar = nullptr;
    const auto make_bar = [&] {
      bar = ::CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(59393)), nullptr, nullptr);
    };
    const auto run_meter = [&] {
      ProgressMeter meter("SetODLB_D_I ...", 40);
      now += 100;
      meter.SetPos(10);
      char text[256] = {};
      if (::IsWindow(bar)) ::GetWindowTextA(bar, text, sizeof text);
      shown.push_back({text, dialog.GetWindowText()});
    };
    run_meter();
    make_bar();
    run_meter();
    ::DestroyWindow(bar);
    run_meter();
    platform::set_main_window(nullptr);
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
  platform::set_clock_for_tests(nullptr, nullptr);
  progress_totals() = ProgressTotals{};
  ASSERT_EQ(shown.size(), 3u);
  const std::string in_bar = "SetODLB_D_I ...  ( 10 / 40 )  ";
  for (const std::size_t without_bar : {0u, 2u}) {
    EXPECT_EQ(shown[without_bar].bar, "") << without_bar;
    EXPECT_EQ(shown[without_bar].title.rfind(title + "    " + in_bar, 0), 0u) << shown[without_bar].title;
  }
  EXPECT_EQ(shown[1].bar, in_bar);
  EXPECT_EQ(shown[1].title, title);
}

}  // namespace
}  // namespace orvik
