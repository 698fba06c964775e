/*
 * Checks how the folder for temporary files is chosen. Some tests hand a path directly to the
 * function that judges it, or ask for the shared folder that can replace it. What depends on the
 * environment runs in a child process, so that each case has its own variables and the test
 * process keeps its own. The child prints name=value, and the test compares that value and, where
 * the child has to make a folder, looks for it on disk.
 */
#include "files/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/path_primitives.h"
#include "files/system_folders.h"
#include "platform/separator.h"
#include "platform/user_account.h"
#include "support/probe_program.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using namespace orvik::testing;

const char kSep = platform::kPathSeparator;

// Only on Windows does "Windows" name the system folder; elsewhere the
// path stays as it is.
TEST(TempFolder, InsideTheSystemFolderMovesToTheSharedFolder) {
  const bool on_windows = kSep == '\\';
  const std::string shared = special_folder(kCommonDocuments);
  ASSERT_FALSE(shared.empty());
  EXPECT_TRUE(folder_exists(shared.c_str()));
  // The name is looked for anywhere in the path and without regard to letter case: windowsfan and
  // WiNdOwS count, Window does not.
  const struct {
    const char* queried;
    bool moves_on_windows;
  } cases[] = {
      {"C:\\WINDOWS\\TEMP\\", true},
      {"C:\\Windows\\Temp\\", true},
      {"C:\\Users\\windowsfan\\AppData\\Local\\Temp\\", true},
      {"/home/WiNdOwS/.cache/", true},
      {"C:\\Users\\user\\AppData\\Local\\Temp\\", false},
      {"C:\\Users\\Window\\Temp\\", false},
      {"/home/user/.cache/", false},
  };
  for (const auto& c : cases) {
    const std::string expected = c.moves_on_windows && on_windows ? shared_temp_folder() : c.queried;
    EXPECT_EQ(temp_folder_from(c.queried), expected) << c.queried;
  }
}

// One folder of the user's own below the shared one, so that what one user
// made there keeps no other user out (users without an account are named
// by the environment: see the two-user tests of the Linux build).
TEST(TempFolder, TheSharedStandInIsTheUsers) {
  const std::string shared = special_folder(kCommonDocuments);
  const std::string account = platform::account_user_name();
  const std::string user = account.empty() ? "___" : account;
  // This path ends without a separator, so whoever adds a file name has to put one in between.
  EXPECT_EQ(shared_temp_folder(), shared + kSep + user + kSep + "Temp" + kSep + "Temp");
}

TEST(TempFolder, IsThePlatformsTemporaryFolder) {
  TempFolder tmp;
  Launch launch{probe_program(ProbeResources::kOrviks), "", {"temp_folder"}, {}, temp_folder_pointing_at(tmp.path())};
  const Finished finished = run_child(launch);
  ASSERT_EQ(finished.exit_code, 0) << finished.err;
  // The platform's folder comes back with a separator at its end, unlike the environment fallbacks
  // tested below.
  EXPECT_EQ(probe_values(finished)["temp_folder"], tmp.path() + kSep);
}

// The environment's fallbacks when the platform names no temporary folder,
// in a child process started with each environment.
TEST(TempFolder, EnvironmentFallbacksWhenTheQueryFails) {
  TempFolder start;  // the child's current directory
  // Built from the temporary folder's name to keep it apart from the names of real users, since
  // the test deletes the folder made for it.
  const std::string user = "orvik-test-user-" + std::filesystem::path(start.path()).filename().string();
  // The user's folder goes below /tmp if there is one, else below the child's current directory.
  // The root is taken from the start folder because on Windows /tmp means the current drive.
  const bool root_tmp = std::filesystem::is_directory(native_path(start.path()).root_path() / "tmp");
  const std::string user_base = root_tmp ? std::string("/tmp/") : start.path() + kSep;
  const std::string unset_all[] = {"TMP", "TMPDIR", "TEMP", "USER", "USERNAME"};
  // The field created marks rows where the child must make the folder. A value of TMP, TMPDIR or
  // TEMP comes back as written, even a relative one such as t1.
  const struct {
    const char* what;
    std::vector<EnvChange> set;
    std::string expected;
    bool created;
  } cases[] = {
      {"TMP first", {{"TMP", "t1"}, {"TMPDIR", "t2"}, {"TEMP", "t3"}}, "t1", false},
      {"then TMPDIR", {{"TMPDIR", "t2"}, {"TEMP", "t3"}}, "t2", false},
      {"then TEMP", {{"TEMP", "t3"}}, "t3", false},
      {"else a folder of USER", {{"USER", user}, {"USERNAME", "other"}}, user_base + user, true},
      {"or of USERNAME", {{"USERNAME", user + "-n"}}, user_base + user + "-n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<EnvChange> environment;
    // An empty optional removes a variable. All five go first, because one inherited from the test
    // run, such as TMPDIR, would otherwise decide the rows that leave it out; the row's own values
    // follow.
    for (const std::string& name : unset_all) environment.emplace_back(name, std::nullopt);
    environment.insert(environment.end(), c.set.begin(), c.set.end());
    const Finished finished =
        run_child({probe_program(ProbeResources::kOrviks), "", {"temp_after_failed_query"}, start.path(), environment});
    ASSERT_EQ(finished.exit_code, 0) << finished.err;
    const std::string found = probe_values(finished)["temp_after_failed_query"];
    EXPECT_EQ(found, c.expected);
    if (c.created) {
      const auto folder = native_path(found);
      EXPECT_TRUE(std::filesystem::is_directory(folder));
      // The folder may lie in /tmp, out of reach of the cleanup of start. The call throws if the
      // folder is not empty.
      std::filesystem::remove(folder);
    }
  }
}

TEST(TempFolder, WithoutAnyNameTheUserIsThreeUnderscores) {
  TempFolder start;
  std::vector<EnvChange> environment;
  for (const char* name : {"TMP", "TMPDIR", "TEMP", "USER", "USERNAME"}) environment.emplace_back(name, std::nullopt);
  const bool root_tmp = std::filesystem::is_directory(native_path(start.path()).root_path() / "tmp");
  const std::string expected = (root_tmp ? std::string("/tmp/") : start.path() + kSep) + "___";
  // The name ___ is fixed, so the folder may be there from earlier use. This has to be noted
  // before the child runs, so that only a folder made by this test is removed.
  const bool existed = std::filesystem::exists(native_path(expected));
  const Finished finished =
      run_child({probe_program(ProbeResources::kOrviks), "", {"temp_after_failed_query"}, start.path(), environment});
  ASSERT_EQ(finished.exit_code, 0) << finished.err;
  EXPECT_EQ(probe_values(finished)["temp_after_failed_query"], expected);
  EXPECT_TRUE(std::filesystem::is_directory(native_path(expected)));
  if (!existed) std::filesystem::remove(native_path(expected));
}

}  // namespace
}  // namespace orvik
