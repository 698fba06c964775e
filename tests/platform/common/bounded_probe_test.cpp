// Asking a root within a time limit: the answer when it comes in time, no
// when it does not, and the caller never waits on a probe that hangs.
#include <gtest/gtest.h>

#include "platform/root_access.h"
#include "support/silent_root.h"

namespace orvik::platform {
namespace {

TEST(BoundedProbe, AnswersInTimeAreTakenAsTheyCome) {
  for (const bool answer : {true, false}) {
    std::string asked;
    // A generous limit: a prompt answer must not be mistaken for silence.
    EXPECT_EQ(answers_within([&](const std::string& path) { return asked = path, answer; }, "C:\\", 10000), answer);
    EXPECT_EQ(asked, "C:\\");
  }
}

TEST(BoundedProbe, AProbeThatNeverAnswersCountsAsNo) {
  const testing::SilentRoot silent;
  EXPECT_FALSE(answers_within(silent.probe(), "/mnt/hung", 50));
  EXPECT_FALSE(answers_within(silent.probe(), "/mnt/hung", 50));
  EXPECT_EQ(silent.calls(), 2) << "each call asks afresh";
}

}  // namespace
}  // namespace orvik::platform
