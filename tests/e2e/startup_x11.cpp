/*
 * Runs an X server and a program as child processes and operates the program's window from
 * outside. VirtualDisplay starts Xvfb and learns its display number, RunningProgram starts the
 * program with its output going to a log, and DisplayClient finds the window by title, captures it
 * and asks it to close. The two process owners stop and reap their child in the destructor, so a
 * VirtualDisplay has to outlive the programs and clients that use it. Waiting is done by polling
 * against a steady-clock deadline.
 */
#include "e2e/startup_x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

extern char** environ;

namespace orvik::testing {
namespace {

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The pointers lead into the strings' own buffers, so the vector passed in must stay alive and
// unchanged until the exec call has used them. The null at the end is how exec finds the end of
// the list.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Not copyable, because two copies would destroy the same actions twice.
class SpawnActions {
 public:
  SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

pid_t spawn(const std::string& program, std::vector<std::string> arguments, std::vector<std::string> environment,
            SpawnActions& actions) {
  std::vector<char*> argv = pointers_to(arguments);
  std::vector<char*> envp = pointers_to(environment);
  pid_t pid = -1;
  // posix_spawn returns an error number instead of setting errno, and takes the program as a path
  // without searching PATH.
  if (::posix_spawn(&pid, program.c_str(), actions.get(), nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

// Going through a map lets a change replace the inherited value, so no name appears twice.
// Splitting at the first equals sign keeps later ones in the value: "A=b=c" becomes A with "b=c".
std::vector<std::string> environment_with(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : changes) variables[name] = value;
  std::vector<std::string> lines;
  for (const auto& [name, value] : variables) lines.push_back(name + "=" + value);
  return lines;
}

std::string text_property(Display* display, Window window, Atom property, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // The length is counted in 32-bit units, so at most 4096 bytes of the text are read.
  if (::XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual, &format, &count, &after,
                           &data) != Success || data == nullptr) {
    return {};
  }
  // count is a number of bytes only for format 8; a property of another format gives an empty
  // text.
  const std::string text(reinterpret_cast<const char*>(data), format == 8 ? count : 0);
  ::XFree(data);
  return text;
}

// Falls back to the older WM_NAME, of whatever type, when the UTF-8 title is missing or empty.
std::string title_of(Display* display, Window window) {
  const std::string utf8 = text_property(display, window, ::XInternAtom(display, "_NET_WM_NAME", False),
                                         ::XInternAtom(display, "UTF8_STRING", False));
  return utf8.empty() ? text_property(display, window, XA_WM_NAME, AnyPropertyType) : utf8;
}

// Errors about windows that went away between listing and asking.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

}  // namespace

Deadline after_ms(int ms) { return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms); }

VirtualDisplay::VirtualDisplay() {
  int ends[2];
  if (::pipe(ends) != 0) return;
  SpawnActions actions;
  ::posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(actions.get(), 1, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(actions.get(), 2, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_adddup2(actions.get(), ends[1], 3);
  // With -displayfd the server picks a free display number itself and writes it, followed by a
  // newline, to descriptor 3, where the pipe's write end was placed. Parallel runs therefore need
  // not agree on a number.
  server_ = spawn("/usr/bin/Xvfb", {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                  environment_with({}), actions);
  ::close(ends[1]);
  std::string number;
  pollfd waiting{ends[0], POLLIN, 0};
  const Deadline deadline = after_ms(15000);
  // The 100 ms poll lets the deadline be checked while the server is silent. The parent has closed
  // its own write end, so a server that dies hangs up the pipe, the read returns 0 and the loop
  // ends early.
  while (server_ > 0 && std::chrono::steady_clock::now() < deadline && ::poll(&waiting, 1, 100) >= 0) {
    if ((waiting.revents & (POLLIN | POLLHUP)) == 0) continue;
    char c = 0;
    if (::read(ends[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  ::close(ends[0]);
  // The digits "99" become ":99". Without digits the name is not set, which is how a caller
  // notices the failure.
  if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  // A pid of 0 or -1 must not reach kill, which would signal a whole group of processes.
  if (server_ <= 0) return;
  ::kill(server_, SIGTERM);
  ::waitpid(server_, nullptr, 0);
}

RunningProgram::RunningProgram(const std::string& program, const std::string& argv0,
                               const std::vector<std::pair<std::string, std::string>>& environment,
                               const std::string& log, const StartMode& mode,
                               const std::vector<std::string>& more_arguments) {
  // Everything that allocates memory is prepared before the fork, since a child of a threaded
  // parent may find the allocator locked.
  std::vector<std::string> arguments{argv0};
  arguments.insert(arguments.end(), more_arguments.begin(), more_arguments.end());
  std::vector<std::string> variables = environment_with(environment);
  std::vector<char*> argv = pointers_to(arguments);
  std::vector<char*> envp = pointers_to(variables);
  // fd=3 must match the descriptor that /dev/fuse is moved to in the child; rootmode is octal and
  // marks the root as a folder.
  const std::string mount_options = "fd=3,rootmode=40000,user_id=0,group_id=0";
  // The close-on-exec flag drops this descriptor at the exec, while the copies made by dup2 on 1
  // and 2 stay open.
  const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (output < 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    // Only system calls from here on: the parent may have threads.
    const int input = ::open("/dev/null", O_RDONLY);
    // Each stage has its own exit code, so a failed start can be told apart: 126 for the
    // redirections, 125 for the mount, 124 for the change of user and 127 for the exec.
    if (input < 0 || ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(output, 2) < 0) ::_exit(126);
    // The order matters: a new mount namespace first, then private propagation so that the mount
    // does not spread to the parent's namespace, then the mount itself. It comes before the change
    // of user because mounting needs privileges.
    if (!mode.silent_mount.empty()) {
      const int fuse = ::open("/dev/fuse", O_RDWR);
      if (fuse < 0 || ::dup2(fuse, 3) < 0 || ::unshare(CLONE_NEWNS) != 0 ||
          ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount("orvik-silent", mode.silent_mount.c_str(), "fuse", MS_NOSUID | MS_NODEV,
                  mount_options.c_str()) != 0) {
        ::_exit(125);
      }
    }
    // Groups and group id go first, as a process that has given up root may no longer change them.
    if (mode.as_user && (::setgroups(0, nullptr) != 0 || ::setresgid(mode.as_user->second, mode.as_user->second,
                                                                       mode.as_user->second) != 0 ||
                         ::setresuid(mode.as_user->first, mode.as_user->first, mode.as_user->first) != 0)) {
      ::_exit(124);
    }
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(output);
}

RunningProgram::~RunningProgram() {
  // Once the child is reaped its pid may belong to another process, so it must not be signalled.
  if (pid_ <= 0 || reaped_) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

// Looks at least once, even when the deadline has already passed. Only a normal exit gives a code;
// a timeout, an end by signal or a failed wait gives nothing.
std::optional<int> RunningProgram::wait_until(Deadline deadline) {
  if (pid_ <= 0 || reaped_) return std::nullopt;
  do {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      return std::nullopt;
    }
    if (done < 0) return std::nullopt;
    sleep_ms(5);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

// Reaps the child without keeping its status, so a later wait_until returns nothing even after a
// normal exit.
bool RunningProgram::ended() {
  if (pid_ <= 0 || reaped_) return true;
  if (::waitpid(pid_, nullptr, WNOHANG) == 0) return false;
  reaped_ = true;
  return true;
}

DisplayClient::DisplayClient(const std::string& display) : display_(::XOpenDisplay(display.c_str())) {
  // Xlib's default handler ends the whole process on a protocol error. The replacement applies to
  // every connection in this process.
  if (display_ != nullptr) ::XSetErrorHandler(ignore_errors);
}

DisplayClient::~DisplayClient() {
  if (display_ != nullptr) ::XCloseDisplay(display_);
}

// Only direct children of the root window are examined, so a window reparented into a frame is not
// found by its own title. give_up is asked after each look, which lets a window that is already
// there win.
unsigned long DisplayClient::wait_for_window(const std::string& title, Deadline deadline,
                                            const std::function<bool()>& give_up) {
  if (display_ == nullptr) return 0;
  do {
    Window root_back = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (::XQueryTree(display_, DefaultRootWindow(display_), &root_back, &parent, &children, &count) != 0) {
      // Frees the list on each way out, including the return from inside the loop.
      const std::unique_ptr<Window, int (*)(void*)> owned(children, ::XFree);
      for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (::XGetWindowAttributes(display_, children[i], &attributes) == 0) continue;
        if (attributes.map_state == IsViewable && title_of(display_, children[i]) == title) return children[i];
      }
    }
    if (give_up && give_up()) return 0;
    sleep_ms(2);
  } while (std::chrono::steady_clock::now() < deadline);
  return 0;
}

std::optional<Screenshot> DisplayClient::capture(unsigned long window) {
  if (display_ == nullptr) return std::nullopt;
  XWindowAttributes attributes{};
  if (::XGetWindowAttributes(display_, window, &attributes) == 0) return std::nullopt;
  // The request fails for a window that is not viewable or lies partly off the screen; with the
  // error ignored, that arrives here as a null image.
  XImage* image = ::XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  Screenshot shot;
  shot.width = attributes.width;
  shot.height = attributes.height;
  shot.pixels.reserve(static_cast<std::size_t>(shot.width) * shot.height);
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      // The mask removes bits above the 24 colour bits, so that pixels compare equal to plain
      // 0xRRGGBB values.
      shot.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
    }
  }
  XDestroyImage(image);
  return shot;
}

// Each change restarts the quiet period: with settle_ms at 400, a change seen at 300 ms delays the
// return to 700 ms or later. At the deadline the latest picture is returned even if it is still
// changing, and so is the last good one when the window goes away.
std::optional<Screenshot> DisplayClient::capture_settled(unsigned long window, int settle_ms, Deadline deadline) {
  std::optional<Screenshot> last = capture(window);
  auto same_since = std::chrono::steady_clock::now();
  while (last && std::chrono::steady_clock::now() < deadline) {
    sleep_ms(20);
    std::optional<Screenshot> now = capture(window);
    if (!now) return last;
    if (now->pixels != last->pixels) {
      last = std::move(now);
      same_since = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - same_since >= std::chrono::milliseconds(settle_ms)) {
      return last;
    }
  }
  return last;
}

// This is the message a window manager sends for its close button, so the program runs its own
// closing code and can end with a normal exit code.
bool DisplayClient::request_close(unsigned long window) {
  if (display_ == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = ::XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(::XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // Success means that the event was queued, not that the program acted on it. The flush is needed
  // because a caller that next waits for the process makes no further X call to send it.
  const bool sent = ::XSendEvent(display_, window, False, NoEventMask, &event) != 0;
  ::XFlush(display_);
  return sent;
}

}  // namespace orvik::testing
