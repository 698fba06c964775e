// Cache names that the file system could never create. Such a name would be
// tried again by every later pass, so it is shortened once, the same way
// every time; every name that can exist is left exactly as it is.
#pragma once

#include <string>

#include "platform/name_limits.h"

namespace orvik {

// The name unchanged when its leaf and the whole path are within `limits`.
// Otherwise the leaf becomes its first characters, "~", eight hexadecimal
// digits of the FNV-1a hash of the whole leaf, and the leaf's last four
// bytes (the extension every cache name ends in), cut so that the result
// reaches the limits exactly or stays below them. A name whose folder
// alone leaves no room stays as it is.
std::string CreatableName(const std::string& name, const platform::NameLimits& limits);
// The same with the platform's limits.
std::string CreatableName(const std::string& name);

}  // namespace orvik
