/*
 * Checks how Open_File retries, pauses and reports progress, without any real waiting. The fixture
 * replaces the clock and the sleep function: each pause is recorded, moves the fake time on and
 * then runs a test's own hook. Through that hook a test can create the file or sample the progress
 * counts in the middle of a wait. The progress totals are global, so they are reset before and
 * after each test.
 */
#include "trace/open_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "progress/progress_meter.h"
#include "support/native_files.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using testing::TempFolder;

// Counts the pauses between tries instead of waiting for them; `on_sleep`
// runs at each.
class OpenFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_clock_for_tests([this] { return ticks; },
                                  [this](std::uint32_t ms) {
                                    // Recorded before the hook runs, so inside on_sleep the size
                                    // of pauses already counts the current pause.
                                    pauses.push_back(ms);
                                    ticks += ms;
                                    if (on_sleep) on_sleep();
                                  });
    progress_totals() = ProgressTotals{};
  }
  void TearDown() override {
    // The installed functions capture this fixture, so they must be gone before it is destroyed.
    platform::set_clock_for_tests(nullptr, nullptr);
    progress_totals() = ProgressTotals{};
  }

  TempFolder root;
  std::uint32_t ticks = 1000;
  std::vector<std::uint32_t> pauses;
  std::function<void()> on_sleep;
};

TEST_F(OpenFileTest, AFileThatCannotBeOpenedIsTriedTenTimesASecond) {
  const std::string missing = root.at("none.txt");
  const std::string below_missing_folder = root.at("none/trace.txt");
  struct Case {
    std::string path;
    const char* mode;
    int seconds;
    std::size_t tries;
  } const cases[] = {
      {missing, "rb", 10, 100}, {below_missing_folder, "ab", 10, 100},
      {missing, "r", 1, 10},    {missing, "r", 3, 30},
      {missing, "r", 0, 1},     {missing, "r", -5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    pauses.clear();
    EXPECT_FALSE(Open_File(c.path.c_str(), c.mode, c.seconds).is_open());
    // Ten pauses of 100 ms make a second, so 3 seconds give 30; zero and negative seconds still
    // give one try and one pause.
    EXPECT_EQ(pauses, std::vector<std::uint32_t>(c.tries, 100));
  }
  // Append mode may create a file, but not the folder above it.
  EXPECT_FALSE(std::filesystem::exists(root.at("none")));
}

TEST_F(OpenFileTest, NoTryFollowsTheLastPause) {
  const std::string path = root.at("late.txt");
  on_sleep = [&] {
    // The file appears during the 100th and last pause, so one more try would open it.
    if (pauses.size() == 100) testing::write_native_file(path, "x");
  };
  EXPECT_FALSE(Open_File(path.c_str(), "rb", 10).is_open());
  EXPECT_EQ(pauses.size(), 100u);
}

TEST_F(OpenFileTest, AnEmptyPathFailsAtOnce) {
  // An arbitrary nonzero depth, which a new meter would overwrite.
  progress_totals().depth = 3;
  EXPECT_FALSE(Open_File("", "ab", 10).is_open());
  EXPECT_FALSE(Open_File(nullptr, "ab", 10).is_open());
  EXPECT_TRUE(pauses.empty());
  // No meter was made, so the counts of others stay.
  EXPECT_EQ(progress_totals().depth, 3);
}

TEST_F(OpenFileTest, OpensAsSoonAsTheFileCanBeHad) {
  const std::string path = root.at("late.txt");
  EXPECT_TRUE(Open_File(root.write_file("there.txt").c_str(), "rb", 10).is_open());
  EXPECT_TRUE(pauses.empty());
  on_sleep = [&] {
    // Created in the third pause, the file is opened by the fourth try, with no further pause.
    if (pauses.size() == 3) testing::write_native_file(path, "x");
  };
  EXPECT_TRUE(Open_File(path.c_str(), "rb", 10).is_open());
  EXPECT_EQ(pauses.size(), 3u);
}

TEST_F(OpenFileTest, ItsMeterStartsTheCountsAfresh) {
  // Leaves counts from another meter behind, so a depth of 1 and steps from 0 prove a restart.
  ProgressMeter outer("outer ...", 50);
  outer.Step();
  std::vector<ProgressTotals> seen;
  on_sleep = [&] { seen.push_back(progress_totals()); };
  Open_File(root.at("none.txt").c_str(), "rb", 2);
  ASSERT_EQ(seen.size(), 20u);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].depth, 1) << i;
    EXPECT_EQ(seen[i].globalTotal, 20u) << i;
    // The step of each pause comes after it.
    EXPECT_EQ(seen[i].globalSteps, i) << i;
  }
}

}  // namespace
}  // namespace orvik
