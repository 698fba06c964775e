#include <QStatusBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "progress/progress_meter.h"
#include "support/ui_driver.h"

namespace orvik {
namespace {

// Each meter looks the status bar up anew: one that has appeared since the
// last meter takes the progress, and one deleted since sends it back to the
// title (and is never touched again).
TEST(QtProgressStatusBar, EachMeterLooksTheBarUpAgain) {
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
    auto* window = static_cast<QWidget*>(dialog.Handle());
    platform::set_main_window(&dialog);
    title = dialog.GetWindowText();
    std::unique_ptr<QStatusBar> bar;
    const auto run_meter = [&] {
      ProgressMeter meter("SetODLB_D_I ...", 40);
      now += 100;
      meter.SetPos(10);
      shown.push_back({bar ? bar->currentMessage().toStdString() : std::string(), dialog.GetWindowText()});
    };
    run_meter();
    bar = std::make_unique<QStatusBar>(window);
    bar->setProperty("orvik_id", 59393);
    run_meter();
    bar.reset();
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
