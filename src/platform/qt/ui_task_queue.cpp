#include <sys/eventfd.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <deque>
#include <mutex>
#include <vector>

#include "platform/qt/gui_thread_call.h"
#include "platform/ui_thread.h"

namespace orvik::platform {

// The tasks wait in a queue of our own, and an event counter wakes the
// user-interface thread's event loop, whose notifier then runs them. A
// posted Qt call would do the same, but its hand-over goes through Qt's own
// locks, which thread checkers cannot see.
struct UiTaskQueue::State {
  std::mutex mutex;
  std::deque<std::function<void()>> tasks;
  bool woken = false;  // the counter has been raised and not yet read
  int counter = -1;
  std::unique_ptr<QSocketNotifier> notifier;

  void RunQueued() {
    std::uint64_t raised = 0;
    std::deque<std::function<void()>> taken;
    {
      const std::lock_guard lock(mutex);
      if (::read(counter, &raised, sizeof raised) < 0) raised = 0;
      woken = false;
      taken.swap(tasks);
    }
    for (std::function<void()>& task : taken) task();
  }

  bool Post(std::function<void()> task) {
    if (counter < 0) return false;
    const std::lock_guard lock(mutex);
    tasks.push_back(std::move(task));
    if (!woken) {
      const std::uint64_t one = 1;
      woken = ::write(counter, &one, sizeof one) == sizeof one;
    }
    return woken;
  }
};

namespace {

// The queues alive now; calls from workers go to the newest.
struct LiveQueues {
  std::mutex mutex;
  std::vector<UiTaskQueue*> queues;
};

LiveQueues& live_queues() {
  static LiveQueues live;
  return live;
}

}  // namespace

UiTaskQueue::UiTaskQueue() : state_(std::make_unique<State>()) {
  state_->counter = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (state_->counter < 0) return;
  state_->notifier = std::make_unique<QSocketNotifier>(state_->counter, QSocketNotifier::Read);
  QObject::connect(state_->notifier.get(), &QSocketNotifier::activated, state_->notifier.get(),
                   [state = state_.get()] { state->RunQueued(); });
  const std::lock_guard lock(live_queues().mutex);
  live_queues().queues.push_back(this);
}

UiTaskQueue::~UiTaskQueue() {
  {
    const std::lock_guard lock(live_queues().mutex);
    std::erase(live_queues().queues, this);
  }
  state_->notifier.reset();
  if (state_->counter >= 0) ::close(state_->counter);
}

bool UiTaskQueue::Post(std::function<void()> task) { return state_->Post(std::move(task)); }

bool qt::post_to_gui_thread(std::function<void()> task) {
  const std::lock_guard lock(live_queues().mutex);
  return !live_queues().queues.empty() && live_queues().queues.back()->Post(std::move(task));
}

}  // namespace orvik::platform
