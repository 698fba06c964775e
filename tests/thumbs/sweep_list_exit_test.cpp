// The process-wide sweep list in a real process: swept when the process ends
// normally, untouched when it is killed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/child_program.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::TempFolder;

bool present(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

// Waits until the file appears; false after a minute (a slow Wine start
// takes seconds, not minutes).
bool wait_for(const std::string& path) {
  for (int i = 0; i < 3000; ++i) {
    if (present(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

class SweepListExit : public ::testing::Test {
 protected:
  SweepListExit() {
    root.make_folder("cache/a/b");
    root.make_folder("cache/empty");
    root.write_file("cache/full/thumb.emf");
  }

  // The child registers a parent before its child, an empty folder and one
  // holding a file.
  std::vector<std::string> arguments(const char* mode) const {
    return {mode,
            root.at("registered.txt"),
            root.at("cache/a"),
            root.at("cache/a/b"),
            root.at("cache/empty"),
            root.at("cache/full")};
  }

  TempFolder root;
  const std::string child = testing::sibling_program("sweep_list_child");
};

TEST_F(SweepListExit, NormalEndRemovesTheEmptyRegisteredFolders) {
  ChildProcess process(child, arguments("exit"));
  ASSERT_TRUE(process.started()) << child;
  EXPECT_EQ(process.wait(), 0);
  EXPECT_TRUE(present(root.at("registered.txt")));
  EXPECT_FALSE(present(root.at("cache/a/b")));
  EXPECT_FALSE(present(root.at("cache/a")));
  EXPECT_FALSE(present(root.at("cache/empty")));
  EXPECT_TRUE(present(root.at("cache/full/thumb.emf")));
  EXPECT_TRUE(present(root.at("cache")));
}

TEST_F(SweepListExit, KilledProcessRemovesNothing) {
  ChildProcess process(child, arguments("wait"));
  ASSERT_TRUE(process.started()) << child;
  ASSERT_TRUE(wait_for(root.at("registered.txt")));
  EXPECT_TRUE(process.kill());
  EXPECT_EQ(process.wait(), -1);
  EXPECT_TRUE(present(root.at("cache/a/b")));
  EXPECT_TRUE(present(root.at("cache/a")));
  EXPECT_TRUE(present(root.at("cache/empty")));
  EXPECT_TRUE(present(root.at("cache/full/thumb.emf")));
}

}  // namespace
}  // namespace orvik
