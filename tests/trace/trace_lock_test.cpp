/*
 * Checks that a free TraceLock is taken whatever timeout it is given, and that a TraceUnlocker
 * releases it during stack unwinding.
 */
#include "trace/trace_lock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvik {
namespace {

TEST(TraceLock, LocksAtOnceWhateverTheTimeout) {
  for (const std::uint32_t timeout : {0u, 1u, 5000u, kInfiniteTimeout}) {
    TraceLock lock;
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(lock.Lock(timeout)) << timeout;
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsLocked());
  }
}

TEST(TraceLock, TheGuardUnlocksWhenAnExceptionLeaves) {
  TraceLock lock;
  // The guard is handed a lock that is already held; its part here is the release alone.
  lock.Lock(kInfiniteTimeout);
  EXPECT_THROW(
      {
        const TraceUnlocker unlock(&lock);
        throw std::runtime_error("traced call failed");
      },
      std::runtime_error);
  EXPECT_FALSE(lock.IsLocked());
}

}  // namespace
}  // namespace orvik
