/*
 * Carries out one complete start of the program and compares folder trees around it. PrivateHome
 * creates the folders and names them in the environment; start_and_close connects to the display,
 * starts the program, waits for its window, captures it, asks it to close and reads the log last.
 * snapshot and differences touch only the file system and maps, so a caller takes one map before a
 * start and one after it. place_program and copy_samples fill a folder with the program and the
 * samples.
 */
#include "e2e/startup_run.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "e2e/startup_x11.h"

namespace orvik::testing {
namespace fs = std::filesystem;
namespace {

constexpr int kShowLimitMs = 60000;
constexpr int kPaintLimitMs = 15000;
constexpr int kSettleMs = 400;
constexpr int kEndLimitMs = 15000;

// Returns the path it was given, so each member can be created and initialised in one expression.
// The mode is replaced by 0700 even on a folder that already existed, because a session's runtime
// folder must belong to its user alone.
std::string made(const std::string& path) {
  fs::create_directories(path);
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
  return path;
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Members are initialised in declaration order, and cache is built from home, so home must stay
// declared first. The root itself appears as the missing parent of home.
PrivateHome::PrivateHome(const std::string& root_folder)
    : root(root_folder),
      home(made(root_folder + "/home")),
      cache(made(home + "/.cache")),
      temp(made(root_folder + "/tmp")),
      runtime(made(root_folder + "/runtime")) {}

std::vector<std::pair<std::string, std::string>> PrivateHome::environment(const std::string& display) const {
  return {{"HOME", home},         {"XDG_CACHE_HOME", cache}, {"TMPDIR", temp},         {"TMP", temp},
          {"TEMP", temp},         {"XDG_RUNTIME_DIR", runtime}, {"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"},
          {"XDG_CONFIG_HOME", home + "/.config"}, {"XDG_DATA_HOME", home + "/.local/share"}};
}

StartOutcome start_and_close(const std::string& program, const std::string& argv0, const PrivateHome& home,
                             const std::string& display, const StartMode& mode,
                             const std::function<void()>& while_starting) {
  StartOutcome outcome;
  // The log lies beside the root, not in it, so a snapshot of the root does not list it. An old
  // log has to go because the program's output is appended.
  const std::string log = home.root + "-output.txt";
  std::error_code ignored;
  fs::remove(log, ignored);
  DisplayClient client(display);
  if (!client.connected()) return outcome;
  const auto start = std::chrono::steady_clock::now();
  RunningProgram running(program, argv0, home.environment(display), log, mode);
  if (!running.started()) return outcome;
  if (while_starting) while_starting();
  const unsigned long window = client.wait_for_window(kDialogTitle, after_ms(kShowLimitMs));
  // A window of 0 means the time ran out. exit_code then stays empty, and the destructor of
  // `running` kills the program on return.
  outcome.shown = window != 0;
  if (outcome.shown) {
    outcome.shown_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    outcome.shot = client.capture_settled(window, kSettleMs, after_ms(kPaintLimitMs));
    client.request_close(window);
    outcome.exit_code = running.wait_until(after_ms(kEndLimitMs));
  }
  outcome.log = read_all(log);
  return outcome;
}

std::map<std::string, FileMark> snapshot(const std::string& root) {
  std::map<std::string, FileMark> marks;
  std::error_code error;
  // A root that cannot be opened yields the end iterator at once, and so an empty map.
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    struct stat st {};
    // An entry can vanish between being listed and being asked about; it is then left out.
    if (::lstat(it->path().c_str(), &st) != 0) continue;
    const std::int64_t mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    marks[fs::relative(it->path(), root).string()] =
        FileMark{st.st_ino, mtime, S_ISDIR(st.st_mode) ? -1 : static_cast<std::int64_t>(st.st_size)};
  }
  return marks;
}

std::vector<std::string> differences(const std::map<std::string, FileMark>& before,
                                     const std::map<std::string, FileMark>& after) {
  std::vector<std::string> changed;
  for (const auto& [path, mark] : after) {
    const auto old = before.find(path);
    if (old == before.end()) {
      changed.push_back("new " + path);
    } else if (!(old->second == mark)) {
      // StartedOnSamples' file comparison filters on the exact text "touched folder ", so the two
      // must change together.
      changed.push_back((mark.size < 0 ? "touched folder " : "changed ") + path);
    }
  }
  for (const auto& [path, mark] : before) {
    if (after.count(path) == 0) changed.push_back("gone " + path);
  }
  return changed;
}

std::string place_program(const std::string& folder) {
  const std::string copy = folder + "/orvik";
  // Copying carries the permission bits over, so the copy stays executable. A failure throws, as
  // no error code is passed.
  fs::copy_file(ORVIK_PROGRAM, copy, fs::copy_options::overwrite_existing);
  return copy;
}

void copy_samples(const std::string& folder) {
  fs::copy(ORVIK_SAMPLES, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::error_code ignored;
  fs::remove(folder + "/README.md", ignored);
}

}  // namespace orvik::testing
