// The millisecond tick count and sleeping, which tests may replace so that
// time rules are checked without waiting.
#pragma once

#include <cstdint>
#include <functional>

namespace orvik::platform {

// Milliseconds since some fixed moment (GetTickCount); wraps after 49 days.
std::uint32_t tick_count();
void sleep_ms(std::uint32_t milliseconds);

// Replaces the clock and the sleep for this process; empty functions bring
// the real ones back.
void set_clock_for_tests(std::function<std::uint32_t()> ticks, std::function<void(std::uint32_t)> sleep);

// The platform's own clock, behind the replaceable one.
std::uint32_t system_tick_count();
void system_sleep_ms(std::uint32_t milliseconds);

}  // namespace orvik::platform
