/*
 * Holds one constant, false in the POSIX build.
 */
#include "platform/system_folder_rule.h"

namespace orvik::platform {

const bool kWindowsNamesTheSystemFolder = false;

}  // namespace orvik::platform
