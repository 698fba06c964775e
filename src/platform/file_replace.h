// Putting a finished file in the place of another in one step.
#pragma once

#include <string>

namespace orvik::platform {

// Renames `finished` to `target`, replacing a file that stands there; false,
// with both left as they were, when the system refuses (on Windows, for
// instance, while someone holds the target open without sharing it).
bool replace_file(const std::string& finished, const std::string& target);

}  // namespace orvik::platform
