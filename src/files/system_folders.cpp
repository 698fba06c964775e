/*
 * Passes on the platform's answers about paths and the environment as strings, with a fallback or
 * the empty string where an answer is missing. module_path also compares the platform's answer
 * with argument 0 and reports a difference.
 */
#include "files/system_folders.h"

#include <cstdlib>
#include <iostream>

#include "files/arguments.h"
#include "platform/locations.h"

namespace orvik {

std::string module_path() {
  // Process-wide: the missing arguments are reported once per process.
  static bool report_missing_arguments = true;
  std::string path = platform::program_file();
  const FileList arguments = get_arv();
  if (!arguments.empty()) {
    if (path.empty()) {
      path = arguments.front();
    } else if (path != arguments.front()) {
      std::cerr << path << std::endl << arguments.front() << std::endl;
    }
  } else if (report_missing_arguments) {
    std::cerr << "::get_arv() ... empty" << std::endl << path << std::endl;
    report_missing_arguments = false;
  }
  return path;
}

std::string special_folder(int csidl) { return platform::special_folder_path(csidl); }

std::string env_value(const char* name) {
  const char* value = std::getenv(name);
  // getenv gives null for an unset variable, and a std::string must not be built from null.
  return value != nullptr ? value : "";
}

std::string current_dir() { return platform::current_directory(); }

std::string long_path(const std::string& path) {
  const std::string long_form = platform::long_path_name(path);
  return long_form.empty() ? path : long_form;
}

}  // namespace orvik
