/*
 * Sets and clears a held flag, without blocking or counting nested calls.
 */
#include "trace/trace_lock.h"

namespace orvik {

bool TraceLock::Lock(std::uint32_t) {
  locked_ = 1;
  return true;
}

bool TraceLock::Unlock() {
  locked_ = 0;
  return true;
}

}  // namespace orvik
