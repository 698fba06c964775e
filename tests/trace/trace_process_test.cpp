// The trace log in real processes: the old trace files that stood in the
// trace folders when a process started are gone after its normal end, and
// stay when it is killed; processes writing to one file at once leave whole
// lines and one header.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "files/time_stamps.h"
#include "support/child_program.h"
#include "support/file_checks.h"
#include "support/file_times.h"
#include "support/native_files.h"
#include "support/wait_for_file.h"
#include "trace/trace_scene.h"

namespace orvik {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::crlf_lines;
using testing::file_bytes;
using testing::tab_fields;

constexpr std::time_t kDay = 86400;

using testing::present;

// Trace folders holding files of every kind the maintenance tells apart,
// under names no hour of the year has.
class TraceProcess : public ::testing::Test {
 protected:
  // Of the five files two are to go: 0000_00.txt, 11 days old, and 0000_01.txt, 40 days old. Each
  // of the others has one reason to stay: 0000_02.txt is one day old, notes.log has another
  // extension and read_only.txt cannot be written.
  TraceProcess() {
    const std::time_t now = std::time(nullptr);
    fs::create_directories(scene.mb_folder());
    for (const auto& [path, age] : std::vector<std::pair<std::string, std::time_t>>{
             {scene.trace_folder("0000_00.txt"), 11 * kDay},
             {scene.mb_folder("0000_01.txt"), 40 * kDay},
             {scene.mb_folder("0000_02.txt"), kDay},
             {scene.mb_folder("notes.log"), 40 * kDay},
             {scene.mb_folder("read_only.txt"), 40 * kDay},
         }) {
      EXPECT_TRUE(testing::write_native_file(path, "earlier\r\n")) << path;
      EXPECT_TRUE(testing::set_modify_time(path, now - age)) << path;
    }
    // The write bits go last, because the loop above still has to write this file and set its
    // time.
    fs::permissions(scene.mb_folder("read_only.txt"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }

  // Presence and `gone` must differ: with `gone` true the two old files have to be absent, with
  // false they have to be there. The other three stay in either case.
  void expect_old_files_gone(bool gone) const {
    EXPECT_NE(present(scene.trace_folder("0000_00.txt")), gone);
    EXPECT_NE(present(scene.mb_folder("0000_01.txt")), gone);
    EXPECT_TRUE(present(scene.mb_folder("0000_02.txt")));
    EXPECT_TRUE(present(scene.mb_folder("notes.log")));
    EXPECT_TRUE(present(scene.mb_folder("read_only.txt")));
  }

  // The hourly file a child wrote between `before` and now.
  std::string written_file(std::time_t before) const {
    // The hour may turn between the two moments. If `before` is 10:59:59 and the entry is written
    // at 11:00:00, there is no file for hour 10 and the one for hour 11 is taken.
    const std::string first = scene.hourly_file(before);
    return present(first) ? first : scene.hourly_file(std::time(nullptr));
  }

  testing::TraceScene scene;
  const std::string child = testing::sibling_program("trace_child");
};

// Expects exactly one header of ten fields and one entry of three: time, program and text. The
// text must hold no TAB, or it would split into more fields. A failed ASSERT leaves this function
// but not the calling test.
void expect_header_and_entry(const std::string& file, const std::string& text) {
  const std::vector<std::string> lines = crlf_lines(file_bytes(file));
  ASSERT_EQ(lines.size(), 2u) << file;
  EXPECT_EQ(tab_fields(lines[0]).size(), 10u) << lines[0];
  const std::vector<std::string> entry = tab_fields(lines[1]);
  ASSERT_EQ(entry.size(), 3u) << lines[1];
  EXPECT_EQ(entry[1], testing::program_name("trace_child"));
  EXPECT_EQ(entry[2], text);
}

TEST_F(TraceProcess, ANormalEndLeavesTheEntryAndRemovesTheOldFiles) {
  const std::time_t before = std::time(nullptr);
  ChildProcess process(child, {"trace", "an entry"});
  ASSERT_TRUE(process.started()) << child;
  // The old files go as the process ends, so they are looked at after the wait.
  EXPECT_EQ(process.wait(), 0);
  expect_header_and_entry(written_file(before), "an entry");
  expect_old_files_gone(true);
}

TEST_F(TraceProcess, AKilledProcessLeavesTheOldFiles) {
  const std::time_t before = std::time(nullptr);
  const std::string marker = scene.temp.at("traced.txt");
  ChildProcess process(child, {"trace-wait", "an entry", marker});
  ASSERT_TRUE(process.started()) << child;
  // Killing before the marker appears could catch the child before it has written its entry.
  ASSERT_TRUE(testing::wait_for_file(marker));
  EXPECT_TRUE(process.kill());
  EXPECT_EQ(process.wait(), -1);
  expect_header_and_entry(written_file(before), "an entry");
  expect_old_files_gone(false);
}

TEST_F(TraceProcess, OnlyTheFirstEntryLooksForOldFilesEvenWhenItFails) {
  const std::time_t now = std::time(nullptr);
  // A folder where the first entry's file should be.
  fs::create_directories(scene.hourly_file(now));
  const std::string late = scene.temp.write_file("late.txt", "late");
  ASSERT_TRUE(testing::set_modify_time(late, now - 40 * kDay));
  const std::string moved = scene.mb_folder("0000_03.txt");
  ChildProcess process(child, {"first-fails", std::to_string(now), late, moved});
  ASSERT_TRUE(process.started()) << child;
  EXPECT_EQ(process.wait(), 0);
  expect_old_files_gone(true);
  // The file is found in the trace folder after the end although it is 40 days old: the second
  // entry did not look for old files again.
  EXPECT_TRUE(present(moved));
  // The second entry belongs to the next hour, whose file name is not blocked by the folder.
  expect_header_and_entry(scene.hourly_file(now + 3600), "second");
}

TEST_F(TraceProcess, EightWritersLeaveWholeLinesAndOneHeader) {
  constexpr int kWriters = 8;
  constexpr int kEntries = 1000;
  // One fixed time goes to all the writers, so they share one file and one stamp even if the hour
  // turns meanwhile.
  const std::time_t when = std::time(nullptr);
  const std::string go = scene.temp.at("go.txt");
  const auto ready = [&](int w) { return scene.temp.at("ready" + std::to_string(w) + ".txt"); };
  std::vector<std::unique_ptr<ChildProcess>> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.push_back(std::make_unique<ChildProcess>(
        child, std::vector<std::string>{"append", std::to_string(kEntries), std::to_string(when),
                                        "writer" + std::to_string(w), ready(w), go}));
    ASSERT_TRUE(writers.back()->started()) << child;
  }
  // No writer is let go before all eight are ready; otherwise the first could finish its entries
  // before the last has started.
  for (int w = 0; w < kWriters; ++w) ASSERT_TRUE(testing::wait_for_file(ready(w))) << w;
  ASSERT_TRUE(testing::write_native_file(go, "go"));
  for (auto& writer : writers) EXPECT_EQ(writer->wait(), 0);

  const std::vector<std::string> lines = crlf_lines(file_bytes(scene.hourly_file(when)));
  ASSERT_EQ(lines.size(), 1u + kWriters * kEntries);
  EXPECT_EQ(tab_fields(lines[0]).size(), 10u) << lines[0];
  std::set<std::string> texts;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = tab_fields(lines[i]);
    ASSERT_EQ(fields.size(), 3u) << "line " << i << ": " << lines[i];
    EXPECT_EQ(fields[0], format_time(when, "%Y/%m/%d %H:%M:%S"));
    texts.insert(fields[2]);
  }
  std::set<std::string> expected;
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kEntries; ++i) expected.insert("writer" + std::to_string(w) + " " + std::to_string(i));
  }
  // The line count and this comparison together show that no entry is missing or doubled: 8 * 1000
  // lines after the header hold 8000 different texts.
  EXPECT_EQ(texts, expected);
}

}  // namespace
}  // namespace orvik
