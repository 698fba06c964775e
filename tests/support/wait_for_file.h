// Waiting for a child process to show that it got somewhere.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace orvik::testing {

// Waits until something stands at the path; false after a minute (a slow
// Wine start takes seconds, not minutes).
inline bool wait_for_file(const std::string& path) {
  for (int i = 0; i < 3000; ++i) {
    if (std::filesystem::exists(std::filesystem::symlink_status(path))) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace orvik::testing
