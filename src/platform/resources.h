// The program's own resources: strings and icons (src/res/orvik.rc).
#pragma once

#include <string>

namespace orvik::platform {

// An icon of the program's module. Module icons are shared and live as long
// as the process, so the value only refers to it.
class Icon {
 public:
  Icon() = default;
  explicit Icon(void* handle) : handle_(handle) {}
  void* Handle() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  void* handle_ = nullptr;
};

// String `id` in the active ANSI code page; empty when there is none.
std::string load_string(unsigned id);

// Icon group `id` of the module that holds it; empty when there is none.
Icon load_icon(unsigned id);

}  // namespace orvik::platform
