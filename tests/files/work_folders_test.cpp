/*
 * Checks the folders the program works in: Varnik.tmp below the temporary folder, in it a folder
 * named after the program, and in that one for the day. One test asks the functions in its own
 * process. The others start a probe program, some of them as a copy under another name, and
 * compare the values it prints and the lines it writes to its error stream.
 */
#include "files/work_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/letter_case.h"
#include "files/path_primitives.h"
#include "files/system_folders.h"
#include "files/temp_folder.h"
#include "files/time_stamps.h"
#include "platform/separator.h"
#include "support/probe_program.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using namespace orvik::testing;
namespace fs = std::filesystem;

const char kSep = platform::kPathSeparator;
const bool kOnLinux = kSep == '/';

// Counts matches that do not overlap, going on behind each one. The line must not be empty, or the
// search would stay at the same place forever.
int count_of(const std::string& text, const std::string& line) {
  int n = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++n;
  return n;
}

// The suite itself carries Orvik's resources: its own module path and
// version block name the working folder.
TEST(WorkFolders, OfThisProgram) {
  const std::string program = module_path();
  EXPECT_TRUE(path_exists(program.c_str()));
  EXPECT_TRUE(same_name(file_part(program), program_name("files_tests"))) << program;
  EXPECT_EQ(recorded_name(), "Orvik.EXE");
  EXPECT_EQ(program_work_folder(), append_sep(temp_folder(), kSep) + "Varnik.tmp" + kSep + "Orvik" + kSep);
}

struct ProbeRun {
  std::map<std::string, std::string> values;
  std::string err;
  std::string date;  // today, as the child saw it
};

// Runs the probe and finds out which day it saw, as midnight may pass meanwhile. A dated folder
// ends in eight digits and a separator, such as 20240305/, so the date starts nine characters
// before the end. If it equals the day noted before the start, that day is taken, else the later
// one. When dated_folder was not asked for, its value is empty and the later day stays.
ProbeRun run_probe(const fs::path& program, const std::string& temp, std::vector<std::string> names) {
  const std::string before = format_now("%Y%m%d");
  const Finished finished = run_child({program, "", std::move(names), {}, temp_folder_pointing_at(temp)});
  const std::string after = format_now("%Y%m%d");
  EXPECT_EQ(finished.exit_code, 0) << finished.err;
  ProbeRun run{probe_values(finished), finished.err, after};
  const std::string dated = run.values["dated_folder"];
  if (dated.size() > 9 && dated.compare(dated.size() - 9, 8, before) == 0) run.date = before;
  return run;
}

TEST(WorkFolders, WorkingAndDatedFoldersAreMadeBelowTheTemporaryFolder) {
  TempFolder temp;
  const ProbeRun run = run_probe(probe_program(ProbeResources::kOrviks), temp.path(),
                                 {"recorded_name", "working_folder", "dated_folder"});
  const std::string working = temp.path() + kSep + "Varnik.tmp" + kSep + "Orvik" + kSep;
  EXPECT_EQ(run.values.at("recorded_name"), "Orvik.EXE");
  EXPECT_EQ(run.values.at("working_folder"), working);
  EXPECT_EQ(run.values.at("dated_folder"), working + run.date + kSep);
  EXPECT_TRUE(fs::is_directory(native_path(working + run.date)));
  EXPECT_EQ(run.err, "");
}

// Copies of the probe under other names, with and without a version block.
TEST(WorkFolders, NamedByTheRecordedNameOrTheFileName) {
  // If the file name differs from the recorded one only in letter case, the file's spelling wins:
  // ORVIK.EXE gives ORVIK, but a copy under another name gives Orvik from the version block. Only
  // the last extension is cut off, so my.viewer.exe gives my.viewer.
  const struct {
    const char* what;
    ProbeResources resources;
    std::string file_name;
    std::string folder;  // below Varnik.tmp; empty: Varnik.tmp itself
    int size_failures;   // "::GetFileVersionInfoSize ... 0" lines
  } cases[] = {
      {"copied under another name", ProbeResources::kOrviks, program_name("copy of orvik"), "Orvik", 0},
      {"copied in another letter case", ProbeResources::kOrviks, "ORVIK.EXE", "ORVIK", 0},
      {"without a version block", ProbeResources::kNone, program_name("viewer"), "viewer", 2},
      {"with several dots", ProbeResources::kNone, "my.viewer.exe", "my.viewer", 2},
      {"without an extension", ProbeResources::kNone, "viewer", "viewer", 2},
      // A question mark is what the code page leaves of a character it
      // cannot hold: on Windows, of a Hangul syllable in CP932.
      {"with a question mark", ProbeResources::kNone, kOnLinux ? "vi?ewer.exe" : "vi\xED\x95\x9Cwer.exe", "", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both folders are new for each row, so a folder made for one row cannot satisfy the check of
    // the next.
    TempFolder bin;
    TempFolder temp;
    // The names in the table are UTF-8, which the Hangul row needs to reach the file system intact
    // on Windows.
    const fs::path copy = native_path(bin.path()) / fs::u8path(c.file_name);
    fs::copy_file(probe_program(c.resources), copy);
    const ProbeRun run = run_probe(copy, temp.path(), {"working_folder", "dated_folder"});
    std::string working = temp.path() + kSep + "Varnik.tmp" + kSep;
    // Without a name no separator is added either, or the expected path would have two in a row.
    if (!c.folder.empty()) working += c.folder + kSep;
    EXPECT_EQ(run.values.at("working_folder"), working);
    EXPECT_EQ(run.values.at("dated_folder"), working + run.date + kSep);
    EXPECT_TRUE(fs::is_directory(native_path(working + run.date)));
    EXPECT_EQ(count_of(run.err, "::GetFileVersionInfoSize ... 0\n"), c.size_failures) << run.err;
  }
}

TEST(WorkFolders, AStartByARelativeNameIsReportedAtEveryCall) {
  const fs::path program = probe_program(ProbeResources::kOrviks);
  const std::string typed = (kOnLinux ? "./" : "") + program.filename().string();
  // The child starts in the program's own folder, because the relative name is only valid from
  // there.
  const Finished finished = run_child({program, typed, {"module_path", "module_path"}, program.parent_path(), {}});
  ASSERT_EQ(finished.exit_code, 0) << finished.err;
  const std::string full = probe_values(finished)["module_path"];
  // This relies on the probe lying in the same folder as the test program.
  EXPECT_TRUE(same_name(full, dir_part(module_path()) + kSep + program.filename().string())) << full;
  const std::string pair = full + "\n" + typed + "\n";
  // Each call writes the full path and then the name as typed. Two calls must give the pair twice,
  // so the report may not be limited to the first call.
  EXPECT_EQ(finished.err, pair + pair);
}

}  // namespace
}  // namespace orvik
