// Where the program is and where the platform keeps folders for it. Each
// answers the empty string when the platform cannot tell.
#pragma once

#include <string>

namespace orvik::platform {

// The program file as the process was started: Windows answers the module
// file name of the program; Linux the path it was started by, made absolute,
// when that names the running file (so a link in another folder counts as
// that folder), else the file the kernel runs.
std::string program_file();

// A shell special folder by its CSIDL value. On Linux only the folder shared
// by all users (46) is known: /var/tmp.
std::string special_folder_path(int csidl);

std::string current_directory();

// The long-name form of an existing path (Windows 8.3 names expanded); Linux
// has no short names and answers the path itself.
std::string long_path_name(const std::string& path);

// The user's own, persistent temporary folder, ending with a separator:
// GetTempPathA on Windows; $XDG_CACHE_HOME (when absolute) else $HOME/.cache
// on Linux.
std::string temp_path();

}  // namespace orvik::platform
