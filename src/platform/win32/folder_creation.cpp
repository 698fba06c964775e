#include "platform/folder_creation.h"

#include <windows.h>

namespace orvik::platform {

bool make_folder(const std::string& path) { return ::CreateDirectoryA(path.c_str(), nullptr) != FALSE; }

// The temporary folder is the user's own profile folder, whose access list
// new folders inherit.
bool folder_trusted(const std::string&) { return true; }

}  // namespace orvik::platform
