#include "platform/name_limits.h"

#include <windows.h>

namespace orvik::platform {

const NameLimits kNameLimits{255, MAX_PATH - 1, true};

}  // namespace orvik::platform
