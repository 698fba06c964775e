#include "platform/file_removal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/posix/descriptor.h"

namespace orvik::platform {
namespace {

using posix::Descriptor;

// The folder that holds the last component of a path, reached one
// component at a time with O_NOFOLLOW, and that component's name. Every
// later check and action is made relative to this one open folder, so a link
// swapped in above it afterwards cannot redirect them.
struct Parent {
  Descriptor folder;
  std::string name;
};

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

std::optional<Parent> open_parent(const std::string& path) {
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
  return Parent{std::move(folder), std::string(parts.back())};
}

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool copy_contents(int from, int to) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!write_all(to, buffer, static_cast<std::size_t>(got))) return false;
  }
}

}  // namespace

EntryKind entry_kind(const std::string& path) {
  const std::optional<Parent> parent = open_parent(path);
  struct stat st {};
  if (!parent || ::fstatat(parent->folder.get(), parent->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return EntryKind::missing;
  }
  if (S_ISLNK(st.st_mode)) return EntryKind::link;
  return S_ISDIR(st.st_mode) ? EntryKind::folder : EntryKind::file;
}

bool remove_empty_folder(const std::string& path) {
  // rmdir refuses a link (ENOTDIR) and a folder with entries (ENOTEMPTY)
  // in the same step that removes, so nothing can change in between.
  const std::optional<Parent> parent = open_parent(path);
  return parent && ::unlinkat(parent->folder.get(), parent->name.c_str(), AT_REMOVEDIR) == 0;
}

bool remove_file(const std::string& path) {
  // Without AT_REMOVEDIR, unlinkat removes a link itself and refuses a folder.
  const std::optional<Parent> parent = open_parent(path);
  return parent && ::unlinkat(parent->folder.get(), parent->name.c_str(), 0) == 0;
}

bool copy_file(const std::string& source, const std::string& destination) {
  Descriptor from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat from_status {};
  if (!from.valid() || ::fstat(from.get(), &from_status) != 0 || !S_ISREG(from_status.st_mode)) return false;
  Descriptor to(::open(destination.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, from_status.st_mode & 0777));
  struct stat to_status {};
  if (!to.valid() || ::fstat(to.get(), &to_status) != 0 || !S_ISREG(to_status.st_mode)) return false;
  // Truncating the destination first would empty the source itself.
  if (to_status.st_dev == from_status.st_dev && to_status.st_ino == from_status.st_ino) return false;
  if (::ftruncate(to.get(), 0) == 0 && copy_contents(from.get(), to.get())) return true;
  // Leave no half copy behind.
  ::unlink(destination.c_str());
  return false;
}

}  // namespace orvik::platform
