#include "thumbs/render_gate.h"

#include <condition_variable>
#include <mutex>
#include <set>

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
  while (renders.files.count(thumb_path_) != 0) {
    waited_ = true;
    renders.ended.wait(lock);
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
