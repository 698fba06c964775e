#include "platform/locations.h"

#include <windows.h>

#include <cstring>

namespace orvik::platform {
namespace {

constexpr DWORD kPathBuffer = 260;

std::string text_of(const char* buffer) { return std::string(buffer, ::strnlen(buffer, kPathBuffer)); }

}  // namespace

std::string program_file() {
  char buffer[kPathBuffer] = {};
  ::GetModuleFileNameA(nullptr, buffer, kPathBuffer);
  return text_of(buffer);
}

std::string current_directory() {
  char buffer[kPathBuffer] = {};
  ::GetCurrentDirectoryA(kPathBuffer, buffer);
  return text_of(buffer);
}

// A result that does not fit answers the size it would need, not the text.
std::string long_path_name(const std::string& path) {
  char buffer[kPathBuffer] = {};
  const DWORD length = ::GetLongPathNameA(path.c_str(), buffer, kPathBuffer);
  if (length == 0 || length >= kPathBuffer) return {};
  return text_of(buffer);
}

std::string temp_path() {
  char buffer[kPathBuffer] = {};
  const DWORD length = ::GetTempPathA(kPathBuffer, buffer);
  if (length == 0 || length >= kPathBuffer) return {};
  return text_of(buffer);
}

}  // namespace orvik::platform
