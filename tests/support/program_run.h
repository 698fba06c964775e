// Starting a program as a child process, with a changed environment and a
// chosen argv[0], and collecting what it writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvik::testing {

// A variable and its new value; no value removes it.
using EnvChange = std::pair<std::string, std::optional<std::string>>;

struct Launch {
  std::filesystem::path program;
  std::string started_as;  // argv[0]; the program's path when empty
  std::vector<std::string> arguments;
  std::filesystem::path directory;  // the current one when empty
  std::vector<EnvChange> environment;
};

struct Finished {
  int exit_code = -1;  // -1 when the program could not be started
  std::string out;
  std::string err;
};

Finished run_child(const Launch& launch);

// The variables that point the platform's temporary folder at `folder`.
std::vector<EnvChange> temp_folder_pointing_at(const std::string& folder);

// The path of a file name held in the active ANSI code page.
std::filesystem::path native_path(const std::string& path);
// A program file's name with the platform's suffix (".exe" on Windows).
std::string program_name(const std::string& title);

}  // namespace orvik::testing
