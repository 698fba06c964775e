// Copying a file for a deferred move, whole or not at all. The copy is
// written under a fresh name beside the destination, created exclusively and
// readable by the user alone, and renamed over the destination only once it
// is complete: a copy that fails leaves the old destination as it was.
//
// No link is followed: not at the source, not at the destination, and not
// in the folders above either (as in file_removal.h).
#pragma once

#include <string>

namespace orvik::platform {

// Copies the regular file `source` to `destination`, replacing a file there.
// False, with nothing changed, when the source is not a regular file, when
// something other than a regular file stands at the destination, when both
// name the same file, when the destination's folder is missing (it is not
// created) or when reading or writing fails.
bool copy_file(const std::string& source, const std::string& destination);

}  // namespace orvik::platform
