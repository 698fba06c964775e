// Linux: the real program on a display of its own. A private Xvfb, the
// program started as a user would start it, its dialog found by title,
// captured and closed through the window manager's close request, all with
// deadlines so that nothing waits for ever.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/startup_screen.h"

struct _XDisplay;

namespace orvik::testing {

using Deadline = std::chrono::steady_clock::time_point;
Deadline after_ms(int ms);

// An Xvfb server on the first free display, stopped with the object.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  // ":N", empty when the server did not start.
  const std::string& name() const { return name_; }

 private:
  pid_t server_ = -1;
  std::string name_;
};

// How the program's process is set up before it starts.
struct StartMode {
  // Run as this user and group (a user for whom access rights count).
  std::optional<std::pair<uid_t, gid_t>> as_user;
  // In a mount namespace of its own, this folder is covered by a FUSE mount
  // whose server never answers: every access below it blocks, as on a hung
  // network mount. The program holds the only end of the connection, so
  // the mount dies with it.
  std::string silent_mount;
};

// A started program, killed if it still runs when the object goes.
class RunningProgram {
 public:
  // `argv0` is argv[0]; `environment` lists NAME=VALUE entries that are
  // added to (or replace those of) this process's environment; standard
  // output and error go to `log`.
  RunningProgram(const std::string& program, const std::string& argv0,
                 const std::vector<std::pair<std::string, std::string>>& environment, const std::string& log,
                 const StartMode& mode = {}, const std::vector<std::string>& arguments = {});
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The exit code once it ended by the deadline; nothing otherwise (or when
  // a signal ended it).
  std::optional<int> wait_until(Deadline deadline);
  // Whether it has ended, without waiting.
  bool ended();

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// One connection to a display, for finding, capturing and closing windows.
class DisplayClient {
 public:
  explicit DisplayClient(const std::string& display);
  ~DisplayClient();
  DisplayClient(const DisplayClient&) = delete;
  DisplayClient& operator=(const DisplayClient&) = delete;
  bool connected() const { return display_ != nullptr; }

  // A viewable top-level window with this title (UTF-8), 0 when none
  // appeared by the deadline or `give_up` answered true first.
  unsigned long wait_for_window(const std::string& title, Deadline deadline,
                                const std::function<bool()>& give_up = {});
  // Polls the window's pixels until they stay the same for `settle_ms`
  // (the program has finished its first paint) or the deadline passes.
  std::optional<Screenshot> capture_settled(unsigned long window, int settle_ms, Deadline deadline);
  std::optional<Screenshot> capture(unsigned long window);
  // Asks the window to close as the window manager's close button does.
  bool request_close(unsigned long window);

 private:
  _XDisplay* display_ = nullptr;
};

}  // namespace orvik::testing
