// Linux: one start of the real program on a display, in a home of its own,
// from a copy of the program placed in the folder it is to list.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/startup_screen.h"
#include "e2e/startup_x11.h"

namespace orvik::testing {

inline constexpr char kDialogTitle[] = "test ListBox click";

// HOME, XDG_CACHE_HOME, TMPDIR and the session's runtime folder, all below
// one folder, so that everything the program writes can be listed.
struct PrivateHome {
  explicit PrivateHome(const std::string& root);
  std::string root;
  std::string home;
  std::string cache;
  std::string temp;
  std::string runtime;
  std::vector<std::pair<std::string, std::string>> environment(const std::string& display) const;
};

struct StartOutcome {
  bool shown = false;
  double shown_ms = 0;  // from the start to the dialog's window being viewable
  std::optional<Screenshot> shot;
  std::optional<int> exit_code;  // after the close request
  std::string log;
};

// Starts `program` as `argv0`, waits for its dialog, captures it once it
// stops changing, asks it to close and waits for its end. `while_starting`
// runs right after the start, before the dialog shows.
StartOutcome start_and_close(const std::string& program, const std::string& argv0, const PrivateHome& home,
                             const std::string& display, const StartMode& mode = {},
                             const std::function<void()>& while_starting = {});

// What identifies a file's content version: a re-rendered file has a new
// inode (renamed into place) or a new modification time.
struct FileMark {
  ino_t inode = 0;
  std::int64_t mtime_ns = 0;
  std::int64_t size = 0;
  bool operator==(const FileMark&) const = default;
};
// Every entry below `root` (links not followed), by path relative to it;
// folders have a size of -1.
std::map<std::string, FileMark> snapshot(const std::string& root);
// Entries that are new, gone or changed between two snapshots.
std::vector<std::string> differences(const std::map<std::string, FileMark>& before,
                                     const std::map<std::string, FileMark>& after);

// A copy of the built program, placed in `folder` under its own name.
std::string place_program(const std::string& folder);
// The committed sample pictures, icons and a folder, copied into `folder`.
void copy_samples(const std::string& folder);

}  // namespace orvik::testing
