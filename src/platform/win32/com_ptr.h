// Owns one reference to a COM interface: Release when it lets go, AddRef
// for every copy. An API that hands out a reference through an out
// parameter (SHGetMalloc) writes through put(), which first gives up what
// was held so that nothing leaks.
#pragma once

#include <utility>

namespace orvik::platform::win32 {

template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { reset(); }

  ComPtr(const ComPtr& other) : pointer_(other.pointer_) {
    if (pointer_ != nullptr) pointer_->AddRef();
  }
  ComPtr& operator=(const ComPtr& other) {
    // AddRef before Release, and `other` read before reset() clears it:
    // assigning a pointer to itself must keep its reference.
    Interface* const shared = other.pointer_;
    if (shared != nullptr) shared->AddRef();
    reset();
    pointer_ = shared;
    return *this;
  }
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }

  // Takes over a reference the caller already owns (one that an API
  // returned), without AddRef.
  void attach(Interface* pointer) {
    reset();
    pointer_ = pointer;
  }
  // For an out parameter: releases what was held and answers the slot.
  Interface** put() {
    reset();
    return &pointer_;
  }
  void reset() {
    if (pointer_ != nullptr) std::exchange(pointer_, nullptr)->Release();
  }

  Interface* get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  Interface* pointer_ = nullptr;
};

}  // namespace orvik::platform::win32
