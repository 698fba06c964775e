// What a worker thread of the program holds for its whole life. On Windows
// it is the thread's COM apartment (single-threaded, as the shell's image
// extractors expect). On Linux some desktop calls (the icon theme) may only
// be made on the user-interface thread: the backend hands them over and
// waits, and gives the wait up once `stopping` is set, so that a worker
// never holds up the user-interface thread that is waiting for it.
#pragma once

#include <atomic>

namespace orvik::platform {

class WorkerThreadScope {
 public:
  explicit WorkerThreadScope(const std::atomic<bool>& stopping);
  ~WorkerThreadScope();
  WorkerThreadScope(const WorkerThreadScope&) = delete;
  WorkerThreadScope& operator=(const WorkerThreadScope&) = delete;

 private:
  bool com_started_ = false;
};

// Called by the user-interface thread while it waits for something that a
// worker holds: runs the calls that workers have handed over meanwhile, so
// that neither thread waits for the other for ever. Elsewhere, and on
// Windows, where nothing is handed over, it does nothing.
void answer_handed_calls();

}  // namespace orvik::platform
