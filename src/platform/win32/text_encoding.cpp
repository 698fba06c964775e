/*
 * Converts UTF-8 to the active ANSI code page by way of UTF-16, as Windows converts multibyte text
 * only to or from UTF-16. Each half asks for the length first, then fills a string of that size.
 */
#include "platform/text_encoding.h"

#include <windows.h>

namespace orvik::platform {

std::string program_text(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int input = static_cast<int>(utf8.size());
  const int wide_length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), input, nullptr, 0);
  if (wide_length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), input, wide.data(), wide_length);
  // Characters the code page lacks become a near match or its default character.
  const int length = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string ansi(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide.data(), wide_length, ansi.data(), length, nullptr, nullptr);
  return ansi;
}

}  // namespace orvik::platform
