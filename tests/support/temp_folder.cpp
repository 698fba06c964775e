#include "support/temp_folder.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/separator.h"
#include "support/native_files.h"

namespace orvik::testing {
namespace fs = std::filesystem;

TempFolder::TempFolder() {
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const fs::path base = fs::temp_directory_path() /
                        ("orvik-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
  fs::create_directories(base);
  path_ = base.string();
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Read-only entries made by a test must not keep the folder alive.
  for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

std::string TempFolder::at(const std::string& relative) const {
  std::string path = path_ + platform::kPathSeparator;
  for (char c : relative) path += (c == '/' || c == '\\') ? platform::kPathSeparator : c;
  return path;
}

std::string TempFolder::write_file(const std::string& relative, const std::string& content) const {
  const std::string path = at(relative);
  const std::size_t cut = path.find_last_of(platform::kPathSeparator);
  fs::create_directories(path.substr(0, cut));
  write_native_file(path, content);
  return path;
}

std::string TempFolder::make_folder(const std::string& relative) const {
  const std::string path = at(relative);
  fs::create_directories(path);
  return path;
}

}  // namespace orvik::testing
