// The separator the program inserts into paths: the platform's own. Both '\\'
// and '/' separate on input everywhere.
#pragma once

namespace orvik::platform {

extern const char kPathSeparator;

}  // namespace orvik::platform
