// Where the delay-loaded system DLLs (cmake/delay_imports.cmake) come from:
// the system folder alone. The loader's own search would try the program's
// folder first, which Wine reads through in full for every name it lacks.
#include <windows.h>
// After windows.h, which it builds on.
#include <delayimp.h>

namespace {

// The module is handed to the delay loader, which keeps it loaded for the
// rest of the process. A null answer (a system without the search flag)
// lets the loader search the usual way.
FARPROC WINAPI load_from_system_folder(unsigned notification, PDelayLoadInfo info) {
  if (notification != dliNotePreLoadLibrary || info == nullptr) return nullptr;
  HMODULE module = ::LoadLibraryExA(info->szDll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return reinterpret_cast<FARPROC>(module);
}

}  // namespace

// The delay loader's notification hook, declared C-linked by delayimp.h and
// found by name; linked in by the platform library's --undefined option.
PfnDliHook __pfnDliNotifyHook2 = load_from_system_folder;
