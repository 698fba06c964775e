#include "platform/code_page.h"

namespace orvik::platform {

// Linux file names are UTF-8 by convention; the program treats them so.
int system_ansi_code_page() { return 65001; }

}  // namespace orvik::platform
