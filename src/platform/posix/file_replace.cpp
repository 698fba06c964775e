#include "platform/file_replace.h"

#include <cstdio>

namespace orvik::platform {

// rename(2) replaces an existing target atomically.
bool replace_file(const std::string& finished, const std::string& target) {
  return std::rename(finished.c_str(), target.c_str()) == 0;
}

}  // namespace orvik::platform
