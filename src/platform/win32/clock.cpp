#include <windows.h>

#include "platform/clock.h"

namespace orvik::platform {

std::uint32_t system_tick_count() { return ::GetTickCount(); }
void system_sleep_ms(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

}  // namespace orvik::platform
