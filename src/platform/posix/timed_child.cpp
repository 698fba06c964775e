/*
 * Starts a program straight from a word list and polls it until it ends or its time is up. The
 * spawn settings point its standard streams at /dev/null and give it a process group whose id
 * equals its pid, which is why the negated pid reaches the whole group when it is killed. The
 * caller's thread is blocked throughout.
 */
#include "platform/posix/timed_child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace orvik::platform::posix {
namespace {

class SpawnSettings {
 public:
  SpawnSettings() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions_, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    // Its own process group, so that killing it reaches what it started.
    posix_spawnattr_setpgroup(&attributes_, 0);
    // The group id set above takes effect only with this flag.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETPGROUP);
  }
  ~SpawnSettings() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

}  // namespace

bool run_with_time_limit(const std::vector<std::string>& words, std::chrono::milliseconds limit) {
  if (words.empty()) return false;
  std::vector<char*> argv;
  // The pointers borrow the caller's strings, so words must stay unchanged until the spawn
  // returns.
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const SpawnSettings settings;
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], settings.actions(), settings.attributes(), argv.data(), environ) != 0) return false;

  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (true) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    // A child ended by a signal counts as failed, even within the limit.
    if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // The clock is read after the poll, so even a zero limit gives the child one look.
    if (done < 0 || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ::kill(-child, SIGKILL);
  ::waitpid(child, &status, 0);
  return false;
}

}  // namespace orvik::platform::posix
