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

// Painted by one meter, then a second meter starts later: the second one's
// first paint waits a hundred milliseconds after its own construction, not
// after the first meter's last paint.
TEST_F(ProgressMeterTest, ANewMeterAfterOneThatShowedWaitsFromItsOwnStart) {
  with_dialog([&](MainDialog &dialog) {
    const std::string title = dialog.GetWindowText();
    {
      ProgressMeter first("first ...", 40);
      now += 100;
      ASSERT_TRUE(first.SetPos(10));
      ASSERT_NE(dialog.GetWindowText(), title);
    }
    EXPECT_EQ(progress_totals().lastPaint, 0);
    now += 500;
    ProgressMeter second("second ...", 40);
    now += 50;
    EXPECT_TRUE(second.SetPos(10));
    EXPECT_EQ(dialog.GetWindowText(), title);
    now += 50;
    EXPECT_TRUE(second.SetPos(11));
    EXPECT_EQ(dialog.GetWindowText().rfind(title + "    second ...  ( 11 / 40 )", 0), 0u) << dialog.GetWindowText();
  });
}

// Each SetTotal puts the meter's new total in place of its old one in the
// shared total; a refused one changes nothing.
TEST_F(ProgressMeterTest, SetTotalReplacesTheMetersShareOfTheSharedTotal) {
  ProgressMeter outer("outer", 40);
  ProgressMeter inner("inner", 20);
  struct Case {
    std::uint32_t n;
    bool accepted;
    std::uint32_t total;
    const char *shared;
  } const cases[] = {
      {30, true, 30, "( 0 / 70 )"},
      {30, true, 30, "( 0 / 70 )"},
      {10, true, 10, "( 0 / 50 )"},
      {9, false, 10, "( 0 / 50 )"},
      {0, false, 10, "( 0 / 50 )"},
      {1000, true, 1000, "( 0 / 1040 )"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(inner.SetTotal(c.n), c.accepted);
    EXPECT_EQ(inner.GetTotal(), c.total);
    EXPECT_EQ(inner.GlobalCountText(), c.shared);
  }
  EXPECT_EQ(outer.GetTotal(), 40u);
}

// The fractions are 0 whenever there is nothing to divide by or the count
// has run past its total, and never beyond 1.
TEST_F(ProgressMeterTest, FractionsAreZeroWithoutATotalOrPastIt) {
  struct Case {
    const char *name;
    std::uint32_t total;
    std::function<void(ProgressMeter &)> run;
    double fraction;
    std::uint32_t of_25;
    double global_fraction;
    std::uint32_t global_of_25;
  } const cases[] = {
      {"no total", 3, [](ProgressMeter &) {}, 0, 0, 0, 0},
      {"at the total", 10, [](ProgressMeter &m) { m.SetPos(10); }, 1, 25, 1, 25},
      {"total lowered below the position", 40,
       [](ProgressMeter &m) {
         m.SetPos(30);
         m.SetTotal(20);
       },
       0, 0, 0, 0},
      {"stepped past the total", 10,
       [](ProgressMeter &m) {
         for (int i = 0; i < 12; ++i) m.Step();
       },
       0.1, 2, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    progress_totals() = ProgressTotals{};
    ProgressMeter meter("m", c.total);
    c.run(meter);
    EXPECT_DOUBLE_EQ(meter.Fraction(), c.fraction);
    EXPECT_EQ(meter.FractionOf(25), c.of_25);
    EXPECT_DOUBLE_EQ(meter.GlobalFraction(), c.global_fraction);
    EXPECT_EQ(meter.GlobalFractionOf(25), c.global_of_25);
  }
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
