#include "support/native_files.h"

#include <windows.h>

#include <cstdio>

namespace orvik::testing {

bool make_native_folder(const std::string& path) { return ::CreateDirectoryA(path.c_str(), nullptr) != FALSE; }

bool write_native_file(const std::string& path, const std::string& content) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  return std::fclose(f) == 0 && written;
}

// Wine does not enforce access rights on Unix files, so there is no
// unreadable folder to make there.
bool set_folder_listable(const std::string&, bool) { return false; }

}  // namespace orvik::testing
