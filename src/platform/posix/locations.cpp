#include "platform/locations.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace orvik::platform {
namespace {

constexpr int kCommonDocuments = 46;
// Shared by all users, writable by each, and kept across restarts: the
// nearest thing Linux has to the documents folder that all users share.
constexpr const char* kSharedFolder = "/var/tmp";

std::string with_separator(std::string path) {
  if (path.back() != '/') path += '/';
  return path;
}

// An absolute path from the environment, or nothing.
const char* absolute_variable(const char* name) {
  const char* value = std::getenv(name);
  return (value != nullptr && value[0] == '/') ? value : nullptr;
}

}  // namespace

std::string special_folder_path(int csidl) {
  struct stat st {};
  if (csidl != kCommonDocuments || ::stat(kSharedFolder, &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  return kSharedFolder;
}

std::string current_directory() {
  std::vector<char> buffer(256);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string long_path_name(const std::string& path) { return path; }

std::string temp_path() {
  if (const char* cache = absolute_variable("XDG_CACHE_HOME")) return with_separator(cache);
  if (const char* home = absolute_variable("HOME")) return with_separator(std::string(home) + "/.cache");
  return {};
}

}  // namespace orvik::platform
