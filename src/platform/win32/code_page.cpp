#include "platform/code_page.h"

#include <windows.h>

namespace orvik::platform {

int system_ansi_code_page() { return static_cast<int>(::GetACP()); }

}  // namespace orvik::platform
