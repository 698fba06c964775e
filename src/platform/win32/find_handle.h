// Owns a search handle of FindFirstFileA.
#pragma once

#include <windows.h>

#include <utility>

namespace orvik::platform::win32 {

// Move-only, so a search has one owner to close it. INVALID_HANDLE_VALUE, which FindFirstFileA
// returns on failure, marks the empty state; a failed result can be wrapped directly and tested
// with valid().
class FindHandle {
 public:
  FindHandle() = default;
  explicit FindHandle(HANDLE h) : handle_(h) {}
  ~FindHandle() { reset(); }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  FindHandle(FindHandle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  FindHandle& operator=(FindHandle&& other) noexcept {
    // Moving an object onto itself would otherwise close its search and leave it empty.
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    }
    return *this;
  }

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  void reset() {
    if (valid()) ::FindClose(handle_);
    // Marked empty so that a second reset, or the destructor, does not close it twice.
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace orvik::platform::win32
