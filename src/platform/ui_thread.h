// Handing work to the user-interface thread from any thread: the tasks run
// there one at a time when its message loop gets to them (the loops of
// modal dialogs included), never inside a pass that only peeks at the
// queue.
#pragma once

#include <functional>
#include <memory>

namespace orvik::platform {

// Made and destroyed on the user-interface thread, inside a toolkit
// session. Tasks not yet run when it goes are dropped with it.
class UiTaskQueue {
 public:
  UiTaskQueue();
  ~UiTaskQueue();
  UiTaskQueue(const UiTaskQueue&) = delete;
  UiTaskQueue& operator=(const UiTaskQueue&) = delete;

  // May be called on any thread while the queue lives; false when the
  // user-interface thread cannot be reached.
  bool Post(std::function<void()> task);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace orvik::platform
