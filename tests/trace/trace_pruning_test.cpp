/*
 * Checks which files FilesToPrune picks for a pattern and an age in days, and what PruneOldFiles
 * answers when it schedules them. The fixture fills a folder with files whose modify times are set
 * relative to kNow and makes the program's clock stand at kNow, so ages are exact to the second.
 * Scheduled files are still in place while the tests run, so scheduling is judged by the answer:
 * true for nothing scheduled, false for something.
 */
#include "trace/trace_pruning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "files/time_stamps.h"
#include "support/file_times.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr std::time_t kNow = 1710496800;
constexpr std::time_t kDay = 86400;

struct AgedFile {
  const char* name;
  std::time_t age;  // seconds before now
  bool read_only;
};

class FilesToPruneTest : public ::testing::Test {
 protected:
  FilesToPruneTest() {
    const AgedFile files[] = {
        {"old.txt", 11 * kDay, false},
        {"exactly_ten_days.txt", 10 * kDay, false},
        {"a_second_short.txt", 10 * kDay - 1, false},
        {"young.txt", kDay, false},
        {"from_the_future.txt", -kDay, false},
        {"read_only_old.txt", 30 * kDay, true},
        {"UPPER.TXT", 20 * kDay, false},
        {"old.log", 30 * kDay, false},
        {"deeper/old.txt", 30 * kDay, false},
        {"abc_old.txt", 30 * kDay, false},
    };
    for (const auto& file : files) {
      const std::string path = root.write_file(file.name);
      EXPECT_TRUE(testing::set_modify_time(path, kNow - file.age)) << file.name;
      if (file.read_only) {
        fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
      }
    }
    // A folder whose name and age fit the pattern; it must not be listed as a file.
    root.make_folder("folder.txt");
    testing::set_modify_time(root.at("folder.txt"), kNow - 30 * kDay);
    set_current_time_for_tests([] { return kNow; });
  }
  ~FilesToPruneTest() override { set_current_time_for_tests(nullptr); }

  // Both lists are sorted, so the order in which the folder is read does not matter.
  FileList pruned(const std::string& name, int days) const {
    FileList files = FilesToPrune(root.at(name), days);
    std::sort(files.begin(), files.end());
    return files;
  }
  FileList at(std::vector<std::string> names) const {
    FileList paths;
    for (const auto& name : names) paths.push_back(root.at(name));
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  TempFolder root;
};

TEST_F(FilesToPruneTest, OldWritableFilesOfThePattern) {
  // The limit itself counts: 864000 seconds are old enough for 10 days, 863999 are not. Upper case
  // in the extension matches too, while read-only files and those in subfolders stay out.
  EXPECT_EQ(pruned(".txt", 10), at({"old.txt", "exactly_ten_days.txt", "UPPER.TXT", "abc_old.txt"}));
  EXPECT_EQ(pruned(".txt", 20), at({"UPPER.TXT", "abc_old.txt"}));
  // With 0 days the one-day-old file is old enough, but the file from the future has an age of
  // -86400 seconds and stays out.
  EXPECT_EQ(pruned(".txt", 0),
            at({"old.txt", "exactly_ten_days.txt", "a_second_short.txt", "young.txt", "UPPER.TXT", "abc_old.txt"}));
  // The name's title leads the pattern: "abc.txt" looks for "abc*.txt".
  EXPECT_EQ(pruned("abc.txt", 10), at({"abc_old.txt"}));
  EXPECT_EQ(pruned(".log", 10), at({"old.log"}));
  EXPECT_EQ(pruned("none/.txt", 10), FileList{});
}

TEST_F(FilesToPruneTest, NothingToScheduleAnswersTrue) {
  EXPECT_TRUE(PruneOldFiles(root.at(".none").c_str(), 10));
  EXPECT_TRUE(PruneOldFiles(root.at("young.txt").c_str(), 10));
  EXPECT_TRUE(PruneOldFiles(nullptr, 10));
  EXPECT_TRUE(fs::exists(root.at("young.txt")));
}

// Scheduled files stay until the process ends.
TEST_F(FilesToPruneTest, SchedulingAnythingAnswersFalse) {
  const std::pair<const char*, int> cases[] = {{"old.txt", 10}, {".log", 10}, {"young.txt", 0}};
  for (const auto& [name, days] : cases) {
    EXPECT_FALSE(PruneOldFiles(root.at(name).c_str(), days)) << name << " " << days;
  }
  // The file is 30 days old but read-only, so nothing is scheduled and the answer is true.
  EXPECT_TRUE(PruneOldFiles(root.at("read_only_old.txt").c_str(), 10));
  for (const char* name : {"old.txt", "old.log", "young.txt"}) EXPECT_TRUE(fs::exists(root.at(name))) << name;
}

}  // namespace
}  // namespace orvik
