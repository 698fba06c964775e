// The process-wide removal lists in real processes: at a normal end they
// are dealt with in the reverse order of their creation, which decides
// whether a folder is empty when the sweep list comes to it; a killed
// process removes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/child_program.h"
#include "support/file_checks.h"
#include "support/temp_folder.h"
#include "support/wait_for_file.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::TempFolder;

using testing::present;

class ExitOrder : public ::testing::Test {
 protected:
  ExitOrder() { root.write_file("folder/scheduled.txt"); }

  ChildProcess start(const char* mode) const {
    return ChildProcess(child, {mode, root.at("marker.txt"), root.at("folder"), root.at("folder/scheduled.txt")});
  }

  TempFolder root;
  const std::string child = testing::sibling_program("exit_order_child");
};

TEST_F(ExitOrder, TheListMadeLastIsDealtWithFirst) {
  struct Case {
    const char* mode;
    bool folder_left;  // the sweep list came to it while it still held the file
  } const cases[] = {
      {"removal-first", true},
      {"sweep-first", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    root.write_file("folder/scheduled.txt");
    ChildProcess process = start(c.mode);
    ASSERT_TRUE(process.started()) << child;
    EXPECT_EQ(process.wait(), 0);
    EXPECT_TRUE(present(root.at("marker.txt")));
    EXPECT_FALSE(present(root.at("folder/scheduled.txt")));
    EXPECT_EQ(present(root.at("folder")), c.folder_left);
  }
}

TEST_F(ExitOrder, AKilledProcessRemovesNothing) {
  ChildProcess process = start("wait");
  ASSERT_TRUE(process.started()) << child;
  ASSERT_TRUE(testing::wait_for_file(root.at("marker.txt")));
  EXPECT_TRUE(process.kill());
  EXPECT_EQ(process.wait(), -1);
  EXPECT_TRUE(present(root.at("folder/scheduled.txt")));
}

}  // namespace
}  // namespace orvik
