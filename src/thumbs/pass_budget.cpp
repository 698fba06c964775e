/*
 * Measures the time since construction on the platform's tick count.
 */
#include "thumbs/pass_budget.h"

#include "platform/clock.h"

namespace orvik {

PassBudget::PassBudget() : start_(platform::tick_count()) {}

std::int64_t PassBudget::Elapsed() const {
  // A start of 0xFFFFFFF0 and a present count of 0x10 give 32.
  const std::int64_t difference = static_cast<std::int32_t>(platform::tick_count() - start_);
  return difference < 0 ? -difference : difference;
}

}  // namespace orvik
