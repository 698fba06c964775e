#include "platform/separator.h"

namespace orvik::platform {

const char kPathSeparator = '\\';

}  // namespace orvik::platform
