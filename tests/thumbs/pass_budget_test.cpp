// The time a pass has taken, on a tick count that wraps after 49 days and
// that a test may move backwards.
#include "thumbs/pass_budget.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace orvik {
namespace {

TEST(PassBudget, ElapsedIsTheSizeOfTheSigned32BitDifference) {
  const struct {
    std::uint32_t start;
    std::uint32_t now;
    std::int64_t elapsed;
  } cases[] = {
      {1000, 1000, 0},
      {1000, 2500, 1500},
      {0xFFFFFF00u, 0x100, 0x200},  // across the wrap
      {2500, 1000, 1500},           // a clock set back
      {0, 0x80000000u, 0x80000000LL},
  };
  std::uint32_t now = 0;
  platform::set_clock_for_tests([&] { return now; }, nullptr);
  for (const auto& c : cases) {
    now = c.start;
    const PassBudget budget;
    now = c.now;
    EXPECT_EQ(budget.Elapsed(), c.elapsed) << c.start << " to " << c.now;
  }
  platform::set_clock_for_tests(nullptr, nullptr);
}

}  // namespace
}  // namespace orvik
