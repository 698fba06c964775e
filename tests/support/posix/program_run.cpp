#include "support/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>

#include "support/temp_folder.h"

extern char** environ;

namespace orvik::testing {
namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> changed_environment(const std::vector<EnvChange>& changes) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : changes) {
    if (value) {
      variables[name] = *value;
    } else {
      variables.erase(name);
    }
  }
  std::vector<std::string> lines;
  for (const auto& [name, value] : variables) lines.push_back(name + "=" + value);
  return lines;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Owns the file actions of one spawn.
class FileActions {
 public:
  FileActions() { ::posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

Finished run_child(const Launch& launch) {
  TempFolder outputs;
  const std::string out_path = outputs.at("out.txt");
  const std::string err_path = outputs.at("err.txt");
  FileActions actions;
  ::posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(actions.get(), 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::posix_spawn_file_actions_addopen(actions.get(), 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!launch.directory.empty()) ::posix_spawn_file_actions_addchdir_np(actions.get(), launch.directory.c_str());

  std::vector<std::string> arguments{launch.started_as.empty() ? launch.program.string() : launch.started_as};
  arguments.insert(arguments.end(), launch.arguments.begin(), launch.arguments.end());
  std::vector<std::string> environment = changed_environment(launch.environment);
  std::vector<char*> argv = pointers_to(arguments);
  std::vector<char*> envp = pointers_to(environment);

  Finished finished;
  pid_t child = 0;
  if (::posix_spawn(&child, launch.program.c_str(), actions.get(), nullptr, argv.data(), envp.data()) != 0) {
    return finished;
  }
  int status = 0;
  if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) finished.exit_code = WEXITSTATUS(status);
  finished.out = read_all(out_path);
  finished.err = read_all(err_path);
  return finished;
}

std::vector<EnvChange> temp_folder_pointing_at(const std::string& folder) { return {{"XDG_CACHE_HOME", folder}}; }

std::filesystem::path native_path(const std::string& path) { return path; }

std::string program_name(const std::string& title) { return title; }

}  // namespace orvik::testing
