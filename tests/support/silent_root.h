// A stand-in for a root that never answers an access test (a hung network
// mount): every probe blocks until the object is destroyed, which lets the
// abandoned probe threads finish before the test ends.
#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <string>

#include "platform/root_access.h"

namespace orvik::testing {

class SilentRoot {
 public:
  SilentRoot() : released_(release_.get_future().share()), calls_(std::make_shared<std::atomic<int>>(0)) {}
  ~SilentRoot() { release_.set_value(); }
  SilentRoot(const SilentRoot&) = delete;
  SilentRoot& operator=(const SilentRoot&) = delete;

  platform::AccessProbe probe() const {
    return [released = released_, calls = calls_](const std::string&) {
      ++*calls;
      released.wait();
      return true;
    };
  }
  // How many probes have started.
  int calls() const { return calls_->load(); }

 private:
  std::promise<void> release_;
  std::shared_future<void> released_;
  std::shared_ptr<std::atomic<int>> calls_;
};

}  // namespace orvik::testing
