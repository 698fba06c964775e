// Letting the user-interface thread handle what was posted to it, from a
// test that runs on that thread.
#pragma once

#include <chrono>
#include <functional>

namespace orvik::testing {

// Handles the thread's pending events and posted tasks, again and again,
// until `done()` holds (asked after every round) or `limit` has passed.
// True when `done()` held.
bool handle_events_until(const std::function<bool()>& done, std::chrono::milliseconds limit);

}  // namespace orvik::testing
