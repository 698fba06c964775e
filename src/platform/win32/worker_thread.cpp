#include "platform/worker_thread.h"

#include <objbase.h>

namespace orvik::platform {

// The shell's extractors and icon handlers are apartment-threaded objects;
// the apartment is ended on the thread that began it. Nothing on Windows has
// to be handed to the user-interface thread, so `stopping` is not needed.
WorkerThreadScope::WorkerThreadScope(const std::atomic<bool>&)
    : com_started_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

WorkerThreadScope::~WorkerThreadScope() {
  if (com_started_) ::CoUninitialize();
}

void answer_handed_calls() {}

}  // namespace orvik::platform
