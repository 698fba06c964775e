// Owns a module loaded with LoadLibraryA.
#pragma once

#include <windows.h>

namespace orvik::platform::win32 {

class Library {
 public:
  explicit Library(const char* name) : module_(::LoadLibraryA(name)) {}
  ~Library() {
    if (module_ != nullptr) ::FreeLibrary(module_);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // The exported function, cast to the caller's type; null when missing.
  template <typename Function>
  Function find(const char* name) const {
    if (module_ == nullptr) return nullptr;
    // Through a plain function type, which may be cast to any other.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module_, name)));
  }

 private:
  HMODULE module_;
};

}  // namespace orvik::platform::win32
