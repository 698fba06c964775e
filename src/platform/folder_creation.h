// Creating folders, and deciding whether an existing one may be used.
#pragma once

#include <string>

namespace orvik::platform {

// Creates one folder (its parent must exist), private to the user: 0700 on
// Linux whatever the umask. False when it cannot be created.
bool make_folder(const std::string& path);

// Whether an existing folder may be used: false when its parent folder can
// be written by others and the folder is a symbolic link or not the user's
// own, since then someone else may have put it there. Windows keeps the
// user's temporary folder private and answers true.
bool folder_trusted(const std::string& path);

}  // namespace orvik::platform
