#include "support/child_program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace orvik::testing {

struct ChildProcess::Process {
  pid_t pid = -1;
  bool started = false;
  bool running = false;
};

std::string sibling_program(const std::string& name) {
  char self[4096];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return name;
  const std::string path(self, static_cast<std::size_t>(length));
  return path.substr(0, path.find_last_of('/') + 1) + name;
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments)
    : process_(std::make_unique<Process>()) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  process_->started = ::posix_spawn(&process_->pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
  process_->running = process_->started;
}

ChildProcess::~ChildProcess() {
  if (!process_->running) return;
  kill();
  wait();
}

bool ChildProcess::started() const { return process_->started; }

int ChildProcess::wait() {
  if (!process_->running) return -1;
  int status = 0;
  pid_t got;
  do {
    got = ::waitpid(process_->pid, &status, 0);
  } while (got < 0 && errno == EINTR);
  process_->running = false;
  if (got != process_->pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool ChildProcess::kill() { return process_->running && ::kill(process_->pid, SIGKILL) == 0; }

}  // namespace orvik::testing
