#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/qt/gui_thread_call.h"
#include "platform/worker_thread.h"

namespace orvik::platform {
namespace {

thread_local const std::atomic<bool>* worker_stopping = nullptr;

// How often a waiting worker looks whether it is being stopped.
constexpr std::chrono::milliseconds kStopCheck{10};

// Shared by the waiting worker and the GUI thread's call, which may come
// after the worker has given up.
struct HandedCall {
  enum class Step { waiting, running, done, given_up };
  std::mutex mutex;
  std::condition_variable changed;
  Step step = Step::waiting;
};

// The calls handed over and not yet run. They wait here rather than in the
// user-interface queue, so that the GUI thread can run them, and only them,
// from inside a wait of its own.
struct HandedCalls {
  std::mutex mutex;
  std::deque<std::function<void()>> pending;
};

HandedCalls& handed_calls() {
  static HandedCalls calls;
  return calls;
}

void run_handed_calls() {
  std::deque<std::function<void()>> taken;
  {
    const std::lock_guard lock(handed_calls().mutex);
    taken.swap(handed_calls().pending);
  }
  for (std::function<void()>& call : taken) call();
}

bool on_gui_thread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application != nullptr && QThread::currentThread() == application->thread();
}

}  // namespace

void answer_handed_calls() {
  if (on_gui_thread()) run_handed_calls();
}

WorkerThreadScope::WorkerThreadScope(const std::atomic<bool>& stopping) { worker_stopping = &stopping; }
WorkerThreadScope::~WorkerThreadScope() { worker_stopping = nullptr; }

bool qt::run_on_gui_thread(const std::function<void()>& call) {
  if (QCoreApplication::instance() == nullptr) return false;
  if (on_gui_thread()) {
    call();
    return true;
  }
  auto handed = std::make_shared<HandedCall>();
  // `call` lives on this thread's stack: the GUI thread uses it only after
  // moving the step to running, and this thread waits for the end of a
  // running call before it returns.
  std::function<void()> step = [handed, &call] {
    {
      const std::lock_guard lock(handed->mutex);
      if (handed->step != HandedCall::Step::waiting) return;
      handed->step = HandedCall::Step::running;
    }
    call();
    const std::lock_guard lock(handed->mutex);
    handed->step = HandedCall::Step::done;
    handed->changed.notify_all();
  };
  {
    const std::lock_guard lock(handed_calls().mutex);
    handed_calls().pending.push_back(std::move(step));
  }
  // Unposted, nothing may ever run it, unless a wait of the GUI thread does.
  const bool posted = qt::post_to_gui_thread(run_handed_calls);
  std::unique_lock lock(handed->mutex);
  while (handed->step != HandedCall::Step::done) {
    const bool stopping = !posted || (worker_stopping != nullptr && worker_stopping->load());
    if (stopping && handed->step == HandedCall::Step::waiting) {
      handed->step = HandedCall::Step::given_up;
      return false;
    }
    handed->changed.wait_for(lock, kStopCheck);
  }
  return true;
}

}  // namespace orvik::platform
