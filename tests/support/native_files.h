// Creating files and folders with names taken byte for byte in the active
// ANSI code page (std::filesystem would convert them on Windows).
#pragma once

#include <string>

namespace orvik::testing {

bool make_native_folder(const std::string& path);
bool write_native_file(const std::string& path, const std::string& content);
// A text in the active ANSI code page (UTF-8 on Linux, where it is the same).
std::string ansi_from_utf8(const std::string& text);
// Takes away (or gives back) everyone's right to list the folder.
bool set_folder_listable(const std::string& path, bool listable);

}  // namespace orvik::testing
