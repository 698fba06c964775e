#include "platform/clock.h"

namespace orvik::platform {
namespace {

std::function<std::uint32_t()>& replaced_ticks() {
  static std::function<std::uint32_t()> ticks;
  return ticks;
}

std::function<void(std::uint32_t)>& replaced_sleep() {
  static std::function<void(std::uint32_t)> sleep;
  return sleep;
}

}  // namespace

std::uint32_t tick_count() { return replaced_ticks() ? replaced_ticks()() : system_tick_count(); }

void sleep_ms(std::uint32_t milliseconds) {
  if (replaced_sleep()) {
    replaced_sleep()(milliseconds);
  } else {
    system_sleep_ms(milliseconds);
  }
}

void set_clock_for_tests(std::function<std::uint32_t()> ticks, std::function<void(std::uint32_t)> sleep) {
  replaced_ticks() = std::move(ticks);
  replaced_sleep() = std::move(sleep);
}

}  // namespace orvik::platform
