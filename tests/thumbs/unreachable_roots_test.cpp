// Roots of rows and the memory of those that did not answer: one access
// test per dead share until the memory expires, its changes on stdout.
#include "thumbs/unreachable_roots.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/clock.h"
#include "platform/locations.h"
#include "platform/root_access.h"
#include "support/silent_root.h"
#include "support/stream_capture.h"

namespace orvik {
namespace {

TEST(PathRoot, DrivesSharesAndEverythingElse) {
  const struct {
    const char* path;
    const char* root;
  } cases[] = {
      {"C:\\dir\\f.txt", "C:\\"},
      {"C:/dir", "C:/"},
      {"C:\\", "C:\\"},
      {"C:", "C:"},
      {"", ""},
      {"\\\\srv\\share\\dir\\f.txt", "\\\\srv\\share\\"},
      {"\\\\srv\\share\\", "\\\\srv\\share\\"},
      {"\\\\srv\\share", "\\\\srv\\share"},
      {"\\\\srv", "\\\\srv"},
      {"//srv/share/f", "//srv/share/f"},  // the share search is for backslashes only
      {"ab\\cd\\ef\\g", "ab\\cd\\"},
      {"/home/u/a.txt", "/home/u/a.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathRoot(c.path), c.root) << c.path;
  }
}

// A fake clock in seconds, stdout captured, and a probe that knows which
// roots are dead and counts the questions.
class RootMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_memory() = RootMemory{};
    platform::set_clock_for_tests([this] { return seconds * 1000 + 500; }, nullptr);
    SetRootProbeForTests([this](const std::string& root) {
      const std::lock_guard lock(mutex);
      ++asked[root];
      return dead.count(root) == 0;
    });
  }
  void TearDown() override {
    SetRootProbeForTests(nullptr);
    platform::set_clock_for_tests(nullptr, nullptr);
    root_memory() = RootMemory{};
  }
  int asked_about(const std::string& root) {
    const std::lock_guard lock(mutex);
    return asked[root];
  }

  testing::StreamCapture out{std::cout};
  std::uint32_t seconds = 100;
  std::set<std::string> dead = {"\\\\srv\\share\\", "\\\\srv\\other\\"};
  std::mutex mutex;
  std::map<std::string, int> asked;
};

TEST_F(RootMemoryTest, ADeadShareRegistersOnceAndIsSkippedUntilTheMemoryExpires) {
  EXPECT_TRUE(RootReachable("C:\\data\\a.txt"));
  EXPECT_EQ(out.take(), "") << "the first check only sets the flush time";
  EXPECT_EQ(root_memory().lastFlush, 100);

  EXPECT_FALSE(RootReachable("\\\\srv\\share\\dir\\a.txt"));
  EXPECT_EQ(out.take(), "reg    \t\\\\srv\\share\\\n");
  for (const char* row : {"\\\\srv\\share\\b.txt", "\\\\srv\\share\\dir\\c\\"}) {
    EXPECT_FALSE(RootReachable(row)) << row;
  }
  EXPECT_EQ(asked_about("\\\\srv\\share\\"), 1);
  EXPECT_EQ(out.take(), "");

  seconds += 5;
  EXPECT_FALSE(RootReachable("\\\\srv\\other\\x"));
  EXPECT_EQ(out.take(), "       \t\\\\srv\\share\\\nreg    \t\\\\srv\\other\\\n");

  // Two roots held: the memory lasts 20 + 2 × 10 seconds from the flush.
  seconds = 140;
  EXPECT_FALSE(RootReachable("\\\\srv\\share\\d.txt"));
  EXPECT_EQ(out.take(), "");
  EXPECT_EQ(asked_about("\\\\srv\\share\\"), 1);

  seconds = 141;
  EXPECT_FALSE(RootReachable("\\\\srv\\share\\d.txt"));
  EXPECT_EQ(out.take(), "free   \t\\\\srv\\share\\\t\\\\srv\\other\\\nreg    \t\\\\srv\\share\\\n");
  EXPECT_EQ(asked_about("\\\\srv\\share\\"), 2);
  EXPECT_EQ(root_memory().lastFlush, 141);
  EXPECT_EQ(root_memory().badRoots, (FileList{"\\\\srv\\share\\"}));
}

TEST_F(RootMemoryTest, ReachableRootsAreAskedEveryTimeAndNotRemembered) {
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(RootReachable("D:\\pictures\\p" + std::to_string(i) + ".jpg"));
  EXPECT_EQ(asked_about("D:\\"), 3);
  EXPECT_TRUE(root_memory().badRoots.empty());
  EXPECT_EQ(out.take(), "");
}

TEST_F(RootMemoryTest, AnEmptyMemoryExpiresWithoutALine) {
  RootReachable("C:\\a");
  seconds += 21;
  RootReachable("C:\\a");
  EXPECT_EQ(root_memory().lastFlush, 121);
  EXPECT_EQ(out.take(), "");
}

// A hung mount: the question is abandoned after two seconds, the root is
// remembered, and the next rows of it cost nothing.
TEST_F(RootMemoryTest, ARootThatNeverAnswersIsUnreachable) {
  const testing::SilentRoot silent;
  SetRootProbeForTests(silent.probe());
  EXPECT_FALSE(RootReachable("\\\\hung\\share\\a.txt"));
  EXPECT_EQ(out.take(), "reg    \t\\\\hung\\share\\\n");
  EXPECT_FALSE(RootReachable("\\\\hung\\share\\b.txt"));
  EXPECT_EQ(silent.calls(), 1);
}

// Local storage is asked on the calling thread, which costs no hand-over;
// a share goes to a probe thread, which a hung server cannot block.
TEST_F(RootMemoryTest, OnlyLocalStorageIsAskedOnTheCallingThread) {
#ifdef _WIN32
  const std::string local = "C:\\windows\\a.txt";
#else
  const std::string local = "/proc/self/status";
#endif
  std::mutex threads_mutex;
  std::map<std::string, std::thread::id> asked_on;
  SetRootProbeForTests([&](const std::string& root) {
    const std::lock_guard lock(threads_mutex);
    asked_on[root] = std::this_thread::get_id();
    return true;
  });
  ASSERT_TRUE(RootReachable(local));
  ASSERT_TRUE(RootReachable("\\\\srv\\share\\a.txt"));
  const std::lock_guard lock(threads_mutex);
  ASSERT_EQ(asked_on.size(), 2u);
  EXPECT_EQ(asked_on[ItemRoot(local)], std::this_thread::get_id()) << ItemRoot(local);
  EXPECT_NE(asked_on["\\\\srv\\share\\"], std::this_thread::get_id());
}

// On Linux the rows below one mount share its mount point as their root.
TEST_F(RootMemoryTest, RowsBelowOneMountShareItsMemory) {
  const std::string mount = platform::mount_point_of("/proc/self/status");
  if (mount.empty()) GTEST_SKIP() << "no mount table on this platform";
  dead.insert(mount);
  EXPECT_FALSE(RootReachable("/proc/self/status"));
  EXPECT_FALSE(RootReachable("/proc/1/stat"));
  EXPECT_EQ(out.take(), "reg    \t" + mount + "\n");
  EXPECT_EQ(asked_about(mount), 1);
}

// A relative row (the program started as "./orvik") has the mount of the
// current folder as its root, not the whole path; drive letters and shares
// keep their spelt roots.
TEST(ItemRoot, RelativeRowsShareTheMountOfTheCurrentFolder) {
  const std::string here = platform::mount_point_of(platform::current_directory());
  if (here.empty()) GTEST_SKIP() << "no mount table on this platform";
  for (const char* relative : {"a.txt", "./a.txt", "sub/b.txt"}) {
    EXPECT_EQ(ItemRoot(relative), here) << relative;
  }
  EXPECT_EQ(ItemRoot("C:\\x\\y"), "C:\\");
  EXPECT_EQ(ItemRoot("\\\\srv\\share\\x"), "\\\\srv\\share\\");
}

}  // namespace
}  // namespace orvik
