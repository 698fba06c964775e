// Owns an icon handle: DestroyIcon at the end.
#pragma once

#include <windows.h>

#include <utility>

namespace orvik::platform::win32 {

class OwnedIcon {
 public:
  explicit OwnedIcon(HICON icon) : icon_(icon) {}
  ~OwnedIcon() {
    if (icon_ != nullptr) ::DestroyIcon(icon_);
  }
  OwnedIcon(const OwnedIcon&) = delete;
  OwnedIcon& operator=(const OwnedIcon&) = delete;

  HICON get() const { return icon_; }

 private:
  const HICON icon_;
};

}  // namespace orvik::platform::win32
