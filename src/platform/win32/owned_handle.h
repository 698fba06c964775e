// Owns a handle of one of the kernel's kinds, released by the function that
// kind calls for: CloseHandle for files and processes, FindClose for
// searches. Both mark a failed acquisition with INVALID_HANDLE_VALUE.
#pragma once

#include <windows.h>

#include <utility>

namespace orvik::platform::win32 {

template <BOOL(WINAPI* Release)(HANDLE)>
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(HANDLE h) : handle_(h) {}
  ~OwnedHandle() { reset(); }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    }
    return *this;
  }

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  void reset() {
    if (valid()) Release(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

using KernelHandle = OwnedHandle<&::CloseHandle>;
using FindHandle = OwnedHandle<&::FindClose>;

}  // namespace orvik::platform::win32
