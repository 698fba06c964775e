// A temporary folder of the test's own that the cache naming takes for the
// user's temporary folder, and names below it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/separator.h"
#include "support/environment_scope.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace orvik::testing {

class CacheRoot {
 public:
  CacheRoot() : CacheRoot(std::string()) {}
  // The temporary folder is `relative` below the test's folder (itself when
  // empty); it need not exist.
  explicit CacheRoot(const std::string& relative)
      : temp_(relative.empty() ? folder_.path() + platform::kPathSeparator
                               : folder_.at(relative) + platform::kPathSeparator),
        environment_({{"XDG_CACHE_HOME", temp_}, {"TMP", temp_}, {"TEMP", temp_}}) {}

  const TempFolder& folder() const { return folder_; }
  // The temporary folder, ending with a separator.
  const std::string& temp() const { return temp_; }
  // `relative` below the temporary folder, '/' turned into the platform's
  // separator.
  std::string at(const std::string& relative) const {
    std::string path = temp_;
    for (const char c : relative) path += c == '/' ? platform::kPathSeparator : c;
    return path;
  }
  // The same below "Cache.tmp/CachMF".
  std::string cached(const std::string& relative) const { return at("Cache.tmp/CachMF/" + relative); }

 private:
  TempFolder folder_;
  std::string temp_;
  EnvironmentScope environment_;
};

// How many lines of the trace files below the temporary folder hold `text`.
inline std::size_t trace_entries(const CacheRoot& root, const std::string& text) {
  std::size_t count = 0;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(native_path(root.at("Varnik.tmp/_trace_/MB")), ignored)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) count += line.find(text) != std::string::npos ? 1 : 0;
  }
  return count;
}

}  // namespace orvik::testing
