/*
 * Handles the calling thread's window messages until a condition holds or time runs out.
 */
#include "support/ui_events.h"

#include <windows.h>

namespace orvik::testing {

bool handle_events_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // Checked after done(), so a condition that already holds succeeds even with a zero limit.
    if (std::chrono::steady_clock::now() >= end) return false;
    MSG message{};
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageA(&message);
    }
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  return true;
}

}  // namespace orvik::testing
