// What a test looks for in the folders it made.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/program_run.h"

namespace orvik::testing {

// Whether anything stands at the path, a link to nothing included.
inline bool present(const std::string& path) {
  return std::filesystem::exists(std::filesystem::symlink_status(native_path(path)));
}

// The file's bytes; empty when it cannot be read.
inline std::string file_bytes(const std::string& path) {
  std::ifstream in(native_path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace orvik::testing
