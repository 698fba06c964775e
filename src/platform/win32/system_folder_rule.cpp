/*
 * Fixes the Windows value of a platform flag at build time.
 */
#include "platform/system_folder_rule.h"

namespace orvik::platform {

const bool kWindowsNamesTheSystemFolder = true;

}  // namespace orvik::platform
