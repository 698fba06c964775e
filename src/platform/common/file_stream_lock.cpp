#include "platform/clock.h"
#include "platform/file_stream.h"

namespace orvik::platform {
namespace {

constexpr std::uint32_t kLockRetryMs = 10;

}  // namespace

bool FileStream::lock_within(std::uint32_t milliseconds) {
  for (std::uint32_t waited = 0;; waited += kLockRetryMs) {
    if (try_lock()) return true;
    if (!is_open() || waited >= milliseconds) return false;
    sleep_ms(kLockRetryMs);
  }
}

}  // namespace orvik::platform
