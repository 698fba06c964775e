// Where the Linux backend finds the program file and the temporary and
// shared folders.
#include "platform/locations.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/probe_program.h"
#include "support/temp_folder.h"

namespace orvik {
namespace {

using namespace orvik::testing;
namespace fs = std::filesystem;

// Starts the probe and picks one named value from its output. The exit check is an EXPECT because
// a fatal ASSERT can't be used in a function that returns a value.
std::string run_for(const Launch& launch, const std::string& name) {
  const Finished finished = run_child(launch);
  EXPECT_EQ(finished.exit_code, 0) << finished.err;
  return probe_values(finished)[name];
}

TEST(PosixLocations, TheProgramFileAsStarted) {
  TempFolder tmp;
  const fs::path probe = probe_program(ProbeResources::kOrviks);
  // The link has another name and folder than the probe, so the expected path shows that the link
  // is reported as started and not resolved.
  const std::string link = tmp.make_folder("other") + "/viewer";
  fs::create_symlink(probe, link);
  const std::string on_path = tmp.make_folder("bin");
  fs::create_symlink(probe, on_path + "/probe-on-path");
  // The test's folder comes first so that its link is found before anything else on PATH. An unset
  // PATH is replaced by an empty text, since a string can't be built from null.
  const std::string path = on_path + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
  const struct {
    const char* what;
    // Filled in order with the program file, the name it is started under, its arguments, its
    // working folder and the changes to its environment.
    Launch launch;
    std::string expected;
  } cases[] = {
      {"by its full path", {probe, "", {"module_path"}, {}, {}}, probe.string()},
      {"by a link in another folder", {link, "", {"module_path"}, {}, {}}, link},
      {"by a relative name",
       {probe, "./" + probe.filename().string(), {"module_path"}, probe.parent_path(), {}},
       probe.string()},
      {"by a relative name with dots",
       {probe, "../tests/./" + probe.filename().string(), {"module_path"}, probe.parent_path(), {}},
       probe.string()},
      {"found on PATH",
       {on_path + "/probe-on-path", "probe-on-path", {"module_path"}, {}, {{"PATH", path}}},
       on_path + "/probe-on-path"},
      {"by a name that names another file", {probe, "/bin/sh", {"module_path"}, {}, {}}, fs::canonical(probe).string()},
  };
  // Relative names come back as full paths without their dots; the row with "../tests/" needs the
  // probe to lie in a folder called tests. A start name that belongs to another file is not
  // believed, and the real path is given instead.
  for (const auto& c : cases) EXPECT_EQ(run_for(c.launch, "module_path"), c.expected) << c.what;
}

TEST(PosixLocations, TheTemporaryFolderFollowsXdg) {
  TempFolder tmp;
  const fs::path probe = probe_program(ProbeResources::kOrviks);
  const struct {
    const char* what;
    // A nullopt value stands for a variable that is to be unset, as opposed to empty.
    std::vector<EnvChange> environment;
    std::string expected;
  } cases[] = {
      {"XDG_CACHE_HOME", {{"XDG_CACHE_HOME", tmp.path()}, {"HOME", "/home/x"}}, tmp.path() + "/"},
      {"with its own separator", {{"XDG_CACHE_HOME", tmp.path() + "/"}}, tmp.path() + "/"},
      {"a relative XDG_CACHE_HOME counts as unset",
       {{"XDG_CACHE_HOME", "rel"}, {"HOME", tmp.path()}},
       tmp.path() + "/.cache/"},
      {"else ~/.cache", {{"XDG_CACHE_HOME", std::nullopt}, {"HOME", tmp.path()}}, tmp.path() + "/.cache/"},
      // The platform then has no temporary folder and the environment's
      // fallbacks take over.
      {"neither",
       {{"XDG_CACHE_HOME", std::nullopt}, {"HOME", std::nullopt}, {"TMP", std::nullopt}, {"TMPDIR", tmp.path()}},
       tmp.path()},
  };
  // The XDG and ~/.cache answers end in exactly one separator, whether or not the variable had
  // one; the TMPDIR answer is expected as it was set.
  for (const auto& c : cases) {
    EXPECT_EQ(run_for({probe, "", {"temp_folder"}, {}, c.environment}, "temp_folder"), c.expected) << c.what;
  }
}

TEST(PosixLocations, SharedCurrentAndLongPaths) {
  EXPECT_EQ(platform::special_folder_path(46), "/var/tmp");
  // A folder number without a counterpart here gives an empty path.
  EXPECT_EQ(platform::special_folder_path(5), "");
  EXPECT_EQ(platform::current_directory(), fs::current_path().string());
  // The path comes back unchanged.
  EXPECT_EQ(platform::long_path_name("/a/b"), "/a/b");
}

}  // namespace
}  // namespace orvik
