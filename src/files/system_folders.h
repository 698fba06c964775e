// The program's own path, the shell's special folders, environment
// variables, the current directory and long path names: the platform's
// answers, with the fallbacks and diagnostics the working folders rely on.
#pragma once

#include <string>

namespace orvik {

// The folder that all users share (the common documents folder on Windows).
inline constexpr int kCommonDocuments = 46;

// The full path of the program file. Written to the standard error stream:
// the path and then element 0 of the arguments on every call while the two
// differ (a start by a relative name), or once "::get_arv() ... empty" and
// the path when there are no arguments. When the platform cannot tell, the
// path the program was started by.
std::string module_path();

// Empty when the folder cannot be determined.
std::string special_folder(int csidl);
// Empty when the variable is not set.
std::string env_value(const char* name);
std::string current_dir();
// The path unchanged when its long form cannot be had.
std::string long_path(const std::string& path);

}  // namespace orvik
