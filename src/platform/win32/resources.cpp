#include "platform/resources.h"

#include <windows.h>

namespace orvik::platform {

std::string load_string(unsigned id) {
  // A string table entry is at most 4,096 UTF-16 units; in the ANSI code
  // page that is at most twice as many bytes.
  char buffer[8193] = {};
  const int length = ::LoadStringA(::GetModuleHandleA(nullptr), id, buffer, sizeof buffer);
  return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

Icon load_icon(unsigned id) {
  // The module that holds the icon group: the program's own.
  HMODULE module = ::GetModuleHandleA(nullptr);
  if (::FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(14)) == nullptr) return Icon();
  return Icon(::LoadIconA(module, MAKEINTRESOURCEA(id)));
}

}  // namespace orvik::platform
