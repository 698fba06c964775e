#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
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

}  // namespace

WorkerThreadScope::WorkerThreadScope(const std::atomic<bool>& stopping) { worker_stopping = &stopping; }
WorkerThreadScope::~WorkerThreadScope() { worker_stopping = nullptr; }

bool qt::run_on_gui_thread(const std::function<void()>& call) {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return false;
  if (QThread::currentThread() == application->thread()) {
    call();
    return true;
  }
  auto handed = std::make_shared<HandedCall>();
  // `call` lives on this thread's stack: the GUI thread uses it only after
  // moving the step to running, and this thread waits for the end of a
  // running call before it returns.
  const bool posted = qt::post_to_gui_thread([handed, &call] {
    {
      const std::lock_guard lock(handed->mutex);
      if (handed->step != HandedCall::Step::waiting) return;
      handed->step = HandedCall::Step::running;
    }
    call();
    const std::lock_guard lock(handed->mutex);
    handed->step = HandedCall::Step::done;
    handed->changed.notify_all();
  });
  if (!posted) return false;
  std::unique_lock lock(handed->mutex);
  while (handed->step != HandedCall::Step::done) {
    const bool stopping = worker_stopping != nullptr && worker_stopping->load();
    if (stopping && handed->step == HandedCall::Step::waiting) {
      handed->step = HandedCall::Step::given_up;
      return false;
    }
    handed->changed.wait_for(lock, kStopCheck);
  }
  return true;
}

}  // namespace orvik::platform
