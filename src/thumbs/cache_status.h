// The two existence tests of the thumbnail cache. Paths are handed to the
// platform with every separator made the platform's own, character by
// character: a Shift-JIS trail byte 0x5C stays part of its character and
// nothing collapses, so a name the cache built is asked for as it is.
#pragma once

#include <string>

namespace orvik {

// The path with each single-byte separator replaced by the platform's.
std::string CachePlatformPath(const std::string& path);

// Whether the status query succeeds and finds a folder; network paths are
// not special here.
bool StatusSaysFolder(const std::string& path);

// A network path (two leading backslashes) only needs to be accessible;
// anything else needs a successful status query.
bool PassesExistsTest(const std::string& path);
// The same for a network path; anything else must be a folder.
bool PassesFolderTest(const std::string& path);

}  // namespace orvik
