// The shell's entry points that thumbnail extraction starts from. Behind an
// interface of our own so that a test double can stand in for the shell:
// everything after these calls goes through the COM interfaces they hand
// out, which a double implements as well.
#pragma once

#include <windows.h>
// After windows.h, which they build on.
#include <objbase.h>
#include <shlobj.h>

namespace orvik::platform::win32 {

class ShellEntryPoints {
 public:
  virtual ~ShellEntryPoints() = default;
  virtual HRESULT get_malloc(IMalloc** allocator) = 0;
  virtual HRESULT get_desktop_folder(IShellFolder** desktop) = 0;
  virtual HRESULT co_initialize() = 0;
};

// SHGetMalloc, SHGetDesktopFolder and CoInitialize themselves.
ShellEntryPoints& system_shell();

}  // namespace orvik::platform::win32
