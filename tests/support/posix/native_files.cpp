#include "support/native_files.h"

#include <sys/stat.h>

#include <cstdio>

namespace orvik::testing {

bool make_native_folder(const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; }

bool write_native_file(const std::string& path, const std::string& content) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  return std::fclose(f) == 0 && written;
}

std::string ansi_from_utf8(const std::string& text) { return text; }

bool set_folder_listable(const std::string& path, bool listable) {
  return ::chmod(path.c_str(), listable ? 0700 : 0000) == 0;
}

}  // namespace orvik::testing
