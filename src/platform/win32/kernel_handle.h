// Owns a kernel object handle that CloseHandle releases (files, processes).
#pragma once

#include <windows.h>

#include <utility>

namespace orvik::platform::win32 {

class KernelHandle {
 public:
  KernelHandle() = default;
  // Win32 functions report failure as null or as INVALID_HANDLE_VALUE, depending on the call. Null
  // is turned into the latter, so valid() needs a single test.
  explicit KernelHandle(HANDLE h) : handle_(h == nullptr ? INVALID_HANDLE_VALUE : h) {}
  ~KernelHandle() { reset(); }
  KernelHandle(const KernelHandle&) = delete;
  KernelHandle& operator=(const KernelHandle&) = delete;
  KernelHandle(KernelHandle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  KernelHandle& operator=(KernelHandle&& other) noexcept {
    // Without this test a self-move would close the handle and end up empty.
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    }
    return *this;
  }

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Leaves the object empty, so a second call closes nothing.
  void reset() {
    if (valid()) ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace orvik::platform::win32
