// Creating a folder together with every missing folder above it.
#pragma once

#include <string>

namespace orvik {

// True when the folder exists when the call returns. Drives ("C:") and the
// server and share of a network path (`\\srv`, `\\srv\share`) are never
// created. Levels created before a failure stay. Folders it creates are the
// user's own (0700 on Linux); an existing level inside a folder others can
// write to must be the user's own and not a link, else it counts as a level
// that cannot be created.
bool create_folders(const std::string& path);

}  // namespace orvik
