#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "support/child_process.h"

namespace orvik::testing {

namespace {

int copy_and_run(const std::string& folder, const std::string& file_name, const std::string& name,
                 const std::vector<std::string>& arguments, bool unprivileged) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return -1;
  const std::string copy = folder + "/" + file_name;
  fs::copy_file(self, copy, fs::copy_options::overwrite_existing, error);
  if (error) return -1;
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                            fs::perms::group_read | fs::perms::others_read,
                  fs::perm_options::add, error);

  std::vector<std::string> words = {copy, "--orvik-child", name};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == -1) return -1;
  if (child == 0) {
    if (unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
    ::execv(copy.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int run_child_copy(const std::string& folder, const std::string& file_name, const std::string& name,
                   const std::vector<std::string>& arguments) {
  return copy_and_run(folder, file_name, name, arguments, false);
}

int run_child_copy_unprivileged(const std::string& folder, const std::string& file_name, const std::string& name) {
  return copy_and_run(folder, file_name, name, {}, true);
}

}  // namespace orvik::testing
