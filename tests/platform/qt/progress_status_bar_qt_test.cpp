#include <QStatusBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/status_bar_progress.h"

namespace orvik {
namespace {

TEST(QtProgressStatusBar, EachMeterLooksTheBarUpAgain) {
  std::unique_ptr<QStatusBar> bar;
  testing::expect_each_meter_looks_the_status_bar_up({
      [&](MainDialog& dialog) {
        bar = std::make_unique<QStatusBar>(static_cast<QWidget*>(dialog.Handle()));
        bar->setProperty("orvik_id", 59393);
      },
      [&] { return bar ? bar->currentMessage().toStdString() : std::string(); },
      [&] { bar.reset(); },
  });
}

}  // namespace
}  // namespace orvik
