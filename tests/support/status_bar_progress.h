// Three progress meters over the main dialog, as the status bar tests of
// both backends run them: before the dialog has a status bar, while it has
// one and after it is gone. Each meter must look the bar up anew: one that
// has appeared takes the progress, one that has gone sends it back to the
// title (and is never touched again).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "progress/progress_meter.h"
#include "support/ui_driver.h"

namespace orvik::testing {

// `make_bar` gives the dialog a status bar with the framework's id,
// `bar_text` reads its text (empty when there is no bar), `remove_bar`
// destroys it.
struct StatusBarHooks {
  std::function<void(MainDialog&)> make_bar;
  std::function<std::string()> bar_text;
  std::function<void()> remove_bar;
};

inline void expect_each_meter_looks_the_status_bar_up(const StatusBarHooks& hooks) {
  struct Shown {
    std::string bar;
    std::string title;
  };
  std::uint32_t now = 1000;
  platform::set_clock_for_tests([&] { return now; }, nullptr);
  progress_totals() = ProgressTotals{};
  MainDialog dialog;
  std::vector<Shown> shown;
  std::string title;
  when_shown([&] {
    platform::set_main_window(&dialog);
    title = dialog.GetWindowText();
    const auto run_meter = [&] {
      ProgressMeter meter("SetODLB_D_I ...", 40);
      now += 100;
      meter.SetPos(10);
      shown.push_back({hooks.bar_text(), dialog.GetWindowText()});
    };
    run_meter();
    hooks.make_bar(dialog);
    run_meter();
    hooks.remove_bar();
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

}  // namespace orvik::testing
