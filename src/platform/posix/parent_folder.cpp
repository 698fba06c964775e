#include "platform/posix/parent_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string_view>
#include <vector>

namespace orvik::platform::posix {
namespace {

std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool is_real_folder(const Descriptor& folder) {
  struct stat st {};
  return ::fstat(folder.get(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::optional<ParentFolder> open_parent_folder(const std::string& path) {
  const std::vector<std::string_view> parts = components(path);
  if (parts.empty()) return std::nullopt;
  Descriptor folder(::open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return std::nullopt;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    // With O_PATH a link opens as itself instead of failing; the folder
    // check below refuses it.
    Descriptor next(
        ::openat(folder.get(), std::string(parts[i]).c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.valid() || !is_real_folder(next)) return std::nullopt;
    folder = std::move(next);
  }
  return ParentFolder{std::move(folder), std::string(parts.back())};
}

}  // namespace orvik::platform::posix
