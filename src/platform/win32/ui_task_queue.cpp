#include <windows.h>

#include <deque>
#include <mutex>

#include "platform/ui_thread.h"

namespace orvik::platform {
namespace {

constexpr UINT kRunTasks = WM_APP + 0x51;
constexpr const char* kWindowClass = "OrvikUiTasks";

}  // namespace

// A message-only window of the user-interface thread: a posted message wakes
// it, and it runs every task queued by then. A message still in the queue
// when the window goes is dropped by the system with it.
struct UiTaskQueue::State {
  std::mutex mutex;
  std::deque<std::function<void()>> tasks;
  bool woken = false;  // a wake-up message is on its way
  HWND window = nullptr;

  void RunQueued() {
    std::deque<std::function<void()>> taken;
    {
      const std::lock_guard lock(mutex);
      woken = false;
      taken.swap(tasks);
    }
    for (std::function<void()>& task : taken) task();
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message != kRunTasks) return ::DefWindowProcA(window, message, w, l);
    if (auto* state = reinterpret_cast<State*>(::GetWindowLongPtrA(window, GWLP_USERDATA))) state->RunQueued();
    return 0;
  }

  static bool RegisterWindowClass() {
    static const bool registered = [] {
      WNDCLASSA kind{};
      kind.lpfnWndProc = Procedure;
      kind.hInstance = ::GetModuleHandleA(nullptr);
      kind.lpszClassName = kWindowClass;
      return ::RegisterClassA(&kind) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
  }
};

UiTaskQueue::UiTaskQueue() : state_(std::make_unique<State>()) {
  if (!State::RegisterWindowClass()) return;
  state_->window = ::CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     ::GetModuleHandleA(nullptr), nullptr);
  if (state_->window != nullptr) {
    ::SetWindowLongPtrA(state_->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state_.get()));
  }
}

UiTaskQueue::~UiTaskQueue() {
  if (state_->window != nullptr) ::DestroyWindow(state_->window);
}

// One message stands for every task queued until it is handled; when it
// cannot be posted, the next task tries again.
bool UiTaskQueue::Post(std::function<void()> task) {
  if (state_->window == nullptr) return false;
  const std::lock_guard lock(state_->mutex);
  state_->tasks.push_back(std::move(task));
  if (!state_->woken) state_->woken = ::PostMessageA(state_->window, kRunTasks, 0, 0) != FALSE;
  return state_->woken;
}

}  // namespace orvik::platform
