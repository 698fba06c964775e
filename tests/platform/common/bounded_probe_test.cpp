// Asking a root within a time limit: the answer when it comes in time, no
// when it does not, and the caller never waits on a probe that hangs.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <set>
#include <thread>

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

// The root answers yes only after five seconds: a caller that waited for
// it instead of giving up at the limit would see that yes.
TEST(BoundedProbe, AProbeThatNeverAnswersCountsAsNo) {
  testing::SilentRoot silent;
  std::promise<void> done;
  std::thread late_answer([&silent, finished = done.get_future()] {
    finished.wait_for(std::chrono::seconds(5));
    silent.release();
  });
  EXPECT_FALSE(answers_within(silent.probe(), "/mnt/hung", 50));
  EXPECT_FALSE(answers_within(silent.probe(), "/mnt/hung", 50));
  EXPECT_EQ(silent.calls(), 2) << "each call asks afresh";
  done.set_value();
  late_answer.join();
}

// Questions asked one after another go to threads that have answered
// before (earlier tests may have left a few waiting); one stuck on a silent
// root is not waited behind.
TEST(BoundedProbe, AThreadThatHasAnsweredTakesTheNextQuestion) {
  constexpr int kQuestions = 50;
  std::set<std::thread::id> threads;
  for (int i = 0; i < kQuestions; ++i) {
    EXPECT_TRUE(answers_within([&](const std::string&) { return threads.insert(std::this_thread::get_id()), true; },
                               "C:\\", 10000));
  }
  EXPECT_LT(threads.size(), 5u) << "of " << kQuestions << " questions";

  testing::SilentRoot silent;
  EXPECT_FALSE(answers_within(silent.probe(), "/mnt/hung", 50));
  std::thread::id answered_on;
  EXPECT_TRUE(answers_within([&](const std::string&) { return answered_on = std::this_thread::get_id(), true; },
                             "C:\\", 10000));
  EXPECT_EQ(silent.calls(), 1);
  EXPECT_NE(answered_on, std::thread::id());
}

}  // namespace
}  // namespace orvik::platform
