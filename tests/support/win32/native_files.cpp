/*
 * Makes folders and files for tests through narrow-string calls, and turns UTF-8 text into the
 * ANSI code page that those calls read paths in.
 */
#include "support/native_files.h"

#include <windows.h>

#include <cstdio>

namespace orvik::testing {

// Also false when the folder already exists or its parent is missing.
bool make_native_folder(const std::string& path) { return ::CreateDirectoryA(path.c_str(), nullptr) != FALSE; }

bool write_native_file(const std::string& path, const std::string& content) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  // The file is closed even after a short write, and a failed close counts as failure because
  // buffered bytes may be written only then.
  return std::fclose(f) == 0 && written;
}

std::string ansi_from_utf8(const std::string& text) {
  // MultiByteToWideChar rejects a length of zero.
  if (text.empty()) return {};
  const int units = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
  const int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide.data(), units, ansi.data(), bytes, nullptr, nullptr);
  return ansi;
}

// Wine does not enforce access rights on Unix files, so there is no
// unreadable folder to make there.
bool set_folder_listable(const std::string&, bool) { return false; }

}  // namespace orvik::testing
