#include "platform/file_replace.h"

#include <windows.h>

namespace orvik::platform {

// The run time's rename refuses an existing target; MoveFileEx replaces it.
bool replace_file(const std::string& finished, const std::string& target) {
  return ::MoveFileExA(finished.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

}  // namespace orvik::platform
