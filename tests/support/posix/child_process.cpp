#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "support/posix/unprivileged_child.h"
#include "support/program_run.h"

namespace orvik::testing {
namespace {

// The running test program copied into `folder`, runnable by everyone.
std::string copy_of_self(const std::string& folder, const std::string& file_name) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::string copy = folder + "/" + file_name;
  fs::copy_file(self, copy, fs::copy_options::overwrite_existing, error);
  if (error) return {};
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::add, error);
  return copy;
}

}  // namespace

int run_child_copy(const std::string& folder, const std::string& file_name, const std::string& name,
                   const std::vector<std::string>& arguments) {
  const std::string copy = copy_of_self(folder, file_name);
  if (copy.empty()) return -1;
  std::vector<std::string> words = {"--orvik-child", name};
  words.insert(words.end(), arguments.begin(), arguments.end());
  const Finished finished = run_child({copy, "", words, {}, {}});
  std::cerr << finished.out << finished.err;
  return finished.exit_code;
}

// posix_spawn cannot change the user, so this child is forked.
int run_child_copy_unprivileged(const std::string& folder, const std::string& file_name, const std::string& name) {
  std::string copy = copy_of_self(folder, file_name);
  if (copy.empty()) return -1;
  std::string flag = "--orvik-child";
  std::string child_name = name;
  char* argv[] = {copy.data(), flag.data(), child_name.data(), nullptr};
  const pid_t child = ::fork();
  if (child == -1) return -1;
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
    ::execv(copy.c_str(), argv);
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace orvik::testing
