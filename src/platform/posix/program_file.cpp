// The program file as started. The kernel's /proc/self/exe has every link
// resolved, while Windows answers the path the program was started by; so
// the path in argv[0] (found on PATH when it holds no slash) is preferred
// whenever it names the same file.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/locations.h"
#include "platform/process.h"

namespace orvik::platform {
namespace {

// argv[0] is relative to the directory the process started in.
std::string& start_directory() {
  static std::string directory;
  return directory;
}

void record_start_directory(int, char**, char**) { start_directory() = current_directory(); }

[[gnu::section(".init_array"), gnu::used]] void (*const record_start_directory_at_start)(int, char**, char**) =
    &record_start_directory;

std::string running_file() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

// The path made absolute against the start directory, "." and ".." removed.
std::string absolute(const std::string& path) {
  const std::string joined = path.front() == '/' ? path : start_directory() + "/" + path;
  return std::filesystem::path(joined).lexically_normal().string();
}

// The places argv[0] may have been found: itself, or each folder of PATH.
std::vector<std::string> candidates(const std::string& started_as) {
  std::vector<std::string> found;
  if (started_as.find('/') != std::string::npos) {
    found.push_back(absolute(started_as));
    return found;
  }
  const char* search = std::getenv("PATH");
  std::string folders = search != nullptr ? search : "";
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = std::min(folders.find(':', begin), folders.size());
    const std::string folder = folders.substr(begin, end - begin);
    found.push_back(absolute((folder.empty() ? std::string(".") : folder) + "/" + started_as));
    if (end == folders.size()) break;
    begin = end + 1;
  }
  return found;
}

bool same_file(const std::string& path, const struct stat& target) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && st.st_dev == target.st_dev && st.st_ino == target.st_ino;
}

}  // namespace

std::string program_file() {
  const std::string running = running_file();
  struct stat target {};
  const auto arguments = process_arguments();
  if (running.empty() || arguments.empty() || arguments.front().empty() || ::stat(running.c_str(), &target) != 0) {
    return running;
  }
  for (const std::string& candidate : candidates(arguments.front())) {
    if (same_file(candidate, target)) return candidate;
  }
  return running;
}

}  // namespace orvik::platform
