// Owns a GDI object (brush, pen, font, bitmap): DeleteObject at the end.
#pragma once

#include <windows.h>

#include <utility>

namespace orvik::platform::win32 {

class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(HGDIOBJ object) : object_(object) {}
  ~GdiObject() { reset(); }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  GdiObject(GdiObject&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }

  HGDIOBJ get() const { return object_; }
  // Hands the object over; the caller deletes it.
  HGDIOBJ release() { return std::exchange(object_, nullptr); }
  void reset() {
    if (object_ != nullptr) ::DeleteObject(object_);
    object_ = nullptr;
  }

 private:
  HGDIOBJ object_ = nullptr;
};

}  // namespace orvik::platform::win32
