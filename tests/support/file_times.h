// Giving a test file the age a case needs.
#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/program_run.h"

namespace orvik::testing {

// Sets the file's last modification to `when` (seconds since 1970).
inline bool set_modify_time(const std::string& path, std::time_t when) {
  using namespace std::chrono;
  std::error_code error;
  std::filesystem::last_write_time(native_path(path), file_clock::from_sys(system_clock::from_time_t(when)), error);
  return !error;
}

}  // namespace orvik::testing
