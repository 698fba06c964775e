#include "trace/trace_lock.h"

namespace orvik {

bool TraceLock::Lock(std::uint32_t) {
  locked = 1;
  return true;
}

bool TraceLock::Unlock() {
  locked = 0;
  return true;
}

}  // namespace orvik
