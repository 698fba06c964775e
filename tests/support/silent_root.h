// A stand-in for a root that never answers an access test (a hung network
// mount): every probe blocks until released, at the latest when the object
// is destroyed, which lets the abandoned probe threads finish. A probe on
// the thread that made it (code that forgot its bound) answers yes at once,
// so that the test sees a reachable root and fails instead of hanging.
#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/root_access.h"

namespace orvik::testing {

class SilentRoot {
 public:
  SilentRoot() : released_(release_.get_future().share()), calls_(std::make_shared<std::atomic<int>>(0)) {}
  ~SilentRoot() { release(); }
  SilentRoot(const SilentRoot&) = delete;
  SilentRoot& operator=(const SilentRoot&) = delete;

  platform::AccessProbe probe() const {
    return [released = released_, calls = calls_, maker = maker_](const std::string&) {
      ++*calls;
      if (std::this_thread::get_id() == maker) return true;
      released.wait();
      return true;
    };
  }
  // From here on every probe answers yes.
  void release() {
    const std::lock_guard lock(mutex_);
    if (!released_once_) release_.set_value();
    released_once_ = true;
  }
  // How many probes have started.
  int calls() const { return calls_->load(); }

 private:
  const std::thread::id maker_ = std::this_thread::get_id();
  std::mutex mutex_;
  bool released_once_ = false;
  std::promise<void> release_;
  std::shared_future<void> released_;
  std::shared_ptr<std::atomic<int>> calls_;
};

}  // namespace orvik::testing
