// Running a piece of a test as another user, in a forked child: the suite
// runs as root in CI, so the children can take any user id, one with no
// account too. A child that does not end within the grace time is killed
// and counts as hung.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace orvik::testing {

inline constexpr uid_t kVictim = 4242;  // no account: its name comes from USER
inline constexpr uid_t kAttacker = 65534;  // nobody

inline bool can_switch_users() { return ::geteuid() == 0; }

// Makes the child `uid` (group `uid` too, no supplementary groups).
inline bool become(uid_t uid) {
  return ::setgroups(0, nullptr) == 0 && ::setresgid(uid, uid, uid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

// The child's exit code; nothing when it hung (and was killed) or died.
inline std::optional<int> wait_for(pid_t child, std::chrono::seconds grace) {
  const auto deadline = std::chrono::steady_clock::now() + grace;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

// Forks; the child becomes `uid` (when given) and exits with what `body`
// answers, 99 when it could not become the user.
inline pid_t start_as(std::optional<uid_t> uid, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (uid && !become(*uid)) ::_exit(99);
    ::_exit(body());
  }
  return child;
}

inline std::optional<int> run_as(std::optional<uid_t> uid, const std::function<int()>& body,
                                 std::chrono::seconds grace = std::chrono::seconds(30)) {
  const pid_t child = start_as(uid, body);
  if (child < 0) return std::nullopt;
  return wait_for(child, grace);
}

// Gives a path (a link itself, not what it names) to `uid`.
inline bool give_to(const std::string& path, uid_t uid, mode_t mode) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || ::lchown(path.c_str(), uid, uid) != 0) return false;
  return S_ISLNK(st.st_mode) || ::chmod(path.c_str(), mode) == 0;
}

}  // namespace orvik::testing
