/*
 * Runs a ProgressMeter while a dialog holding a real common-controls status bar is open, and reads
 * the bar's text back through Win32. The steps sit in a callback registered before DoModal: it
 * creates the bar, makes the dialog the main window, and keeps the texts in locals that are
 * checked once the dialog has closed. The clock, the main window and the progress totals outlive a
 * single test, so the first test puts them back.
 */
#include <windows.h>
#include <commctrl.h>
// The seam's own GetWindowText, not windows.h's ANSI macro.
#undef GetWindowText

#include <gtest/gtest.h>

#include <string>

#include "app/main_dialog.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "progress/progress_meter.h"
#include "support/status_bar_progress.h"
#include "support/ui_driver.h"

namespace orvik {
namespace {

// A main window with the framework's standard status bar gets the progress
// there, and its title is left alone.
TEST(Win32ProgressStatusBar, ProgressGoesToTheStatusBarPane) {
  std::uint32_t now = 1000;
  // The clock reads the local `now` by reference, so it has to be taken out again before this test
  // returns.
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

TEST(Win32ProgressStatusBar, EachMeterLooksTheBarUpAgain) {
  HWND bar = nullptr;
  testing::expect_each_meter_looks_the_status_bar_up({
      [&](MainDialog& dialog) {
        bar = ::CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                static_cast<HWND>(dialog.Handle()),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(59393)), nullptr, nullptr);
      },
      [&] {
        char text[256] = {};
        // After the bar has been destroyed the buffer keeps its zeros, and the reader answers an
        // empty string.
        if (::IsWindow(bar)) ::GetWindowTextA(bar, text, sizeof text);
        return std::string(text);
      },
      [&] { ::DestroyWindow(bar); },
  });
}

}  // namespace
}  // namespace orvik
