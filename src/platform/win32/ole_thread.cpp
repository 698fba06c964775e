#include "platform/win32/ole_thread.h"

#include <ole2.h>
#include <windows.h>

namespace orvik::platform::win32 {
namespace {

// Each successful OleInitialize is matched by one OleUninitialize.
class OleOnThisThread {
 public:
  OleOnThisThread() : started_(SUCCEEDED(::OleInitialize(nullptr))) {}
  ~OleOnThisThread() {
    if (started_) ::OleUninitialize();
  }
  OleOnThisThread(const OleOnThisThread&) = delete;
  OleOnThisThread& operator=(const OleOnThisThread&) = delete;
  bool started() const { return started_; }

 private:
  const bool started_;
};

}  // namespace

bool ole_ready_on_this_thread() {
  thread_local const OleOnThisThread ole;
  return ole.started();
}

}  // namespace orvik::platform::win32
