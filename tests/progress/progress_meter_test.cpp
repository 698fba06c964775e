#include "progress/progress_meter.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/main_dialog.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "support/ui_driver.h"

namespace orvik {
namespace {

// A meter that counts its paints.
class CountingMeter : public ProgressMeter {
 public:
  using ProgressMeter::ProgressMeter;
  bool Paint() override {
    ++paints;
    return ProgressMeter::Paint();
  }
  int paints = 0;
};

// Runs `body` while the main dialog is shown and is the main window, with
// a clock that only moves when the test moves it.
class ProgressMeterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_clock_for_tests([this] { return now; }, [this](std::uint32_t ms) { now += ms; });
    progress_totals() = ProgressTotals{};
  }
  void TearDown() override {
    platform::set_clock_for_tests(nullptr, nullptr);
    platform::set_main_window(nullptr);
    progress_totals() = ProgressTotals{};
  }
  void with_dialog(const std::function<void(MainDialog &)> &body) {
    MainDialog dialog;
    testing::when_shown([&] {
      platform::set_main_window(&dialog);
      body(dialog);
      platform::set_main_window(nullptr);
      dialog.EndDialog(platform::kIdCancel);
    });
    dialog.DoModal();
  }
  std::uint32_t now = 5000;
};

TEST_F(ProgressMeterTest, NineItemsStaySilentTenShowAndTheTitleComesBack) {
  with_dialog([&](MainDialog &dialog) {
    const std::string title = dialog.GetWindowText();
    {
      ProgressMeter quiet("SetODLB_D_I ...", 9);
      for (int i = 0; i < 9; ++i) {
        now += 200;
        EXPECT_FALSE(quiet.Step());
        EXPECT_EQ(dialog.GetWindowText(), title);
      }
    }
    std::optional<std::string> shown;
    {
      ProgressMeter meter("SetODLB_D_I ...", 10);
      for (int i = 0; i < 10; ++i) {
        now += 200;
        EXPECT_TRUE(meter.Step());
        if (dialog.GetWindowText() != title) shown = dialog.GetWindowText();
      }
      dialog.SetWindowText("changed meanwhile");
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->rfind(title + "    SetODLB_D_I ...  ( ", 0), 0u) << *shown;
    EXPECT_EQ(dialog.GetWindowText(), title);
  });
}

TEST_F(ProgressMeterTest, TitleTextAtTenOfForty) {
  with_dialog([&](MainDialog &dialog) {
    ProgressMeter meter("SetODLB_D_I ...", 40);
    now += 100;
    ASSERT_TRUE(meter.SetPos(10));
    EXPECT_EQ(dialog.GetWindowText(),
              "test ListBox click    SetODLB_D_I ...  ( 10 / 40 )  "
              "******...................  ");
  });
}

TEST_F(ProgressMeterTest, PaintsOnPercentChangesAndAtMostEveryHundredMilliseconds) {
  struct Case {
    std::uint32_t ms_per_step;
    int paints;
  } const cases[] = {
      {50, 100},  // every percent change is 500 ms apart: all 100 paint
      {1, 10},    // changes come every 10 ms: one in ten paints
      {0, 0},     // the clock stands still after construction
  };
  with_dialog([&](MainDialog &) {
    for (const auto &c : cases) {
      SCOPED_TRACE(c.ms_per_step);
      CountingMeter meter("SetODLB_D_I ...", 1000);
      for (int i = 0; i < 1000; ++i) {
        now += c.ms_per_step;
        meter.Step();
      }
      EXPECT_EQ(meter.paints, c.paints);
    }
  });
}

TEST_F(ProgressMeterTest, FirstPaintWaitsAHundredMillisecondsAfterConstruction) {
  with_dialog([&](MainDialog &dialog) {
    const std::string title = dialog.GetWindowText();
    ProgressMeter meter("Extract files ...", 100);
    now += 99;
    EXPECT_TRUE(meter.SetPos(50));
    EXPECT_EQ(dialog.GetWindowText(), title);
    now += 1;
    EXPECT_TRUE(meter.SetPos(51));
    EXPECT_NE(dialog.GetWindowText(), title);
  });
}

TEST_F(ProgressMeterTest, NestedMetersShareTheirCounts) {
  ProgressMeter outer("outer", 40);
  EXPECT_EQ(outer.GlobalCountText(), "( 0 / 40 )");
  for (int i = 0; i < 40; ++i) outer.Step();
  {
    ProgressMeter inner("inner", 20);
    for (int i = 0; i < 20; ++i) inner.Step();
    EXPECT_EQ(inner.GlobalCountText(), "( 60 / 60 )");
    EXPECT_EQ(inner.CountText(), "( 20 / 20 )");
    EXPECT_EQ(inner.GlobalFractionOf(25), 25u);
  }
  EXPECT_EQ(progress_totals().depth, 1);
  EXPECT_EQ(outer.GlobalCountText(), "( 60 / 60 )");
}

TEST_F(ProgressMeterTest, PositionsAndFractions) {
  {
    ProgressMeter meter("m", 10);
    EXPECT_FALSE(meter.SetPos(11));
    EXPECT_EQ(meter.GetPos(), 0u);
    EXPECT_TRUE(meter.SetPos(4));
    EXPECT_DOUBLE_EQ(meter.Fraction(), 0.4);
    EXPECT_EQ(meter.FractionOf(25), 10u);
    EXPECT_TRUE(meter.SetPos(10));
    meter.Step();  // beyond the total it wraps around
    EXPECT_EQ(meter.GetPos(), 0u);
    EXPECT_EQ(meter.GetBarColour(), 0x8000u);
    EXPECT_TRUE(meter.InitWithColour("n", 12, 0xFF));
    EXPECT_EQ(meter.GetTotal(), 12u);
    EXPECT_EQ(meter.GetBarColour(), 0xFFu);
    EXPECT_TRUE(meter.Reset());
    EXPECT_EQ(meter.GetTotal(), 0u);
    EXPECT_EQ(meter.GetBarColour(), 0x8000u);
  }
  // Alone, a meter below ten items leaves the shared counts at zero.
  ProgressMeter silent("s", 3);
  EXPECT_EQ(silent.GlobalCountText(), "");
  EXPECT_FALSE(silent.Step());
  EXPECT_DOUBLE_EQ(silent.GlobalFraction(), 0.0);
}

TEST_F(ProgressMeterTest, WithoutAMainWindowItCountsButPaintsNothing) {
  CountingMeter meter("m", 10);
  now += 1000;
  EXPECT_FALSE(meter.SetPos(5));  // the paint finds no window
  EXPECT_EQ(meter.paints, 1);
  EXPECT_EQ(meter.GetPos(), 5u);
}

}  // namespace
}  // namespace orvik
