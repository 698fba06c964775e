// The progress the trace shows in the main window's title: the caption of
// the pattern filter's meter and of Open_File's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "progress/progress_meter.h"
#include "support/temp_folder.h"
#include "support/ui_driver.h"
#include "trace/open_file.h"
#include "trace/pattern_listing.h"

namespace orvik {
namespace {

// The main dialog's titles as a clock saw them that moves 200 ms each time
// it is read, so that every step of a meter may paint.
class TraceMeters : public ::testing::Test {
 protected:
  void SetUp() override { progress_totals() = ProgressTotals{}; }
  void TearDown() override {
    platform::set_clock_for_tests(nullptr, nullptr);
    progress_totals() = ProgressTotals{};
  }

  std::vector<std::string> titles_during(const std::function<void()>& pass) {
    std::vector<std::string> titles;
    MainDialog dialog;
    testing::when_shown([&] {
      platform::set_main_window(&dialog);
      platform::set_clock_for_tests(
          [&] {
            titles.push_back(dialog.GetWindowText());
            return ticks += 200;
          },
          [](std::uint32_t) {});
      pass();
      platform::set_clock_for_tests(nullptr, nullptr);
      titles.push_back(dialog.GetWindowText());
      platform::set_main_window(nullptr);
      dialog.EndDialog(platform::kIdCancel);
    });
    dialog.DoModal();
    return titles;
  }

  static bool shows(const std::vector<std::string>& titles, const std::string& caption) {
    return std::any_of(titles.begin(), titles.end(), [&](const std::string& title) {
      return title.rfind("test ListBox click    " + caption + "  ( ", 0) == 0;
    });
  }

  std::uint32_t ticks = 5000;
};

TEST_F(TraceMeters, TheFilterShowsExtractFiles) {
  const FileList entries(40, "d/a.txt");
  const std::vector<std::string> titles = titles_during([&] { FilterByPattern(entries, "*.txt"); });
  EXPECT_TRUE(shows(titles, "Extract files ...")) << ::testing::PrintToString(titles);
  EXPECT_EQ(titles.back(), "test ListBox click");
}

TEST_F(TraceMeters, WaitingToOpenShowsOpenFile) {
  const testing::TempFolder root;
  const std::vector<std::string> titles = titles_during([&] { Open_File(root.at("none.txt").c_str(), "rb", 2); });
  EXPECT_TRUE(shows(titles, "::Open_File ...")) << ::testing::PrintToString(titles);
  EXPECT_EQ(titles.back(), "test ListBox click");
}

}  // namespace
}  // namespace orvik
