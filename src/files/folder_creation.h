// Creating a folder together with every missing folder above it.
#pragma once

#include <string>

#include "platform/folder_creation.h"

namespace orvik {

// The folder of `path`, walked from the top and created where missing (see
// platform::open_folder_levels for the checks on the way). The path is cut
// into levels character by character, so a trail byte 0x5C of a double-byte
// character never separates. Drives ("C:") and the server and share of a
// network path (`\\srv`, `\\srv\share`) are never created. Levels created
// before a failure stay.
platform::OpenFolder open_folders(const std::string& path);

// True when the folder exists when the call returns and is sound: the user's
// own, or the system's, and nobody else can have put it or anything above
// it in the way. An empty path gives true.
bool create_folders(const std::string& path);

}  // namespace orvik
