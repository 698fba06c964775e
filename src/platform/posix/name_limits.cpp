#include "platform/name_limits.h"

#include <climits>

namespace orvik::platform {

const NameLimits kNameLimits{NAME_MAX, PATH_MAX - 1, false};

}  // namespace orvik::platform
