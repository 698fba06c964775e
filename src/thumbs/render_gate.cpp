#include "thumbs/render_gate.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

#include "platform/worker_thread.h"

namespace orvik {
namespace {

struct RendersInProgress {
  std::mutex mutex;
  std::condition_variable ended;
  std::set<std::string> files;
};

RendersInProgress& in_progress() {
  static RendersInProgress renders;
  return renders;
}

}  // namespace

RenderGate::RenderGate(std::string thumbPath) : thumb_path_(std::move(thumbPath)) {
  RendersInProgress& renders = in_progress();
  std::unique_lock lock(renders.mutex);
  // The render waited for may itself wait for this thread (a worker's icon
  // lookup on Linux), so the wait answers such calls as it goes.
  while (renders.files.count(thumb_path_) != 0) {
    waited_ = true;
    if (renders.ended.wait_for(lock, std::chrono::milliseconds(5)) == std::cv_status::no_timeout) continue;
    lock.unlock();
    platform::answer_handed_calls();
    lock.lock();
  }
  renders.files.insert(thumb_path_);
}

RenderGate::~RenderGate() {
  RendersInProgress& renders = in_progress();
  {
    const std::lock_guard lock(renders.mutex);
    renders.files.erase(thumb_path_);
  }
  renders.ended.notify_all();
}

}  // namespace orvik
