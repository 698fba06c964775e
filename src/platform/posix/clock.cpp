/*
 * Millisecond ticks from the monotonic clock, and a sleep that lasts through signals.
 */
#include <time.h>

#include "platform/clock.h"

namespace orvik::platform {

std::uint32_t system_tick_count() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // Wraps to 0 after 2^32 ms, about 49.7 days.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                    static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

void system_sleep_ms(std::uint32_t milliseconds) {
  timespec pause{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  // An interrupted nanosleep stores the unslept time in pause.
  while (::nanosleep(&pause, &pause) != 0) {
  }
}

}  // namespace orvik::platform
