#include <windows.h>
// After windows.h, which it builds on.
#include <shlobj.h>

#include <cstring>

#include "platform/locations.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/library.h"

namespace orvik::platform {
namespace {

using SpecialFolderPath = BOOL(WINAPI*)(HWND, LPSTR, int, BOOL);

// The older way, for shells without SHGetSpecialFolderPathA: the folder's
// item list, converted to a path and freed with the shell's allocator.
void path_through_item_list(int csidl, char* buffer) {
  win32::ComPtr<IMalloc> allocator;
  if (FAILED(::SHGetMalloc(allocator.put())) || !allocator) return;
  LPITEMIDLIST items = nullptr;
  if (SUCCEEDED(::SHGetSpecialFolderLocation(nullptr, csidl, &items)) && items != nullptr) {
    ::SHGetPathFromIDListA(items, buffer);
    allocator->Free(items);
  }
}

}  // namespace

std::string special_folder_path(int csidl) {
  char buffer[530] = {};
  const win32::Library shell("Shell32.dll");
  if (const auto get_path = shell.find<SpecialFolderPath>("SHGetSpecialFolderPathA")) {
    get_path(nullptr, buffer, csidl, (csidl & CSIDL_FLAG_CREATE) != 0);
  } else {
    path_through_item_list(csidl, buffer);
  }
  return std::string(buffer, ::strnlen(buffer, sizeof buffer));
}

}  // namespace orvik::platform
