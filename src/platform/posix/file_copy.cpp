#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/posix/parent_folder.h"

namespace orvik::platform {
namespace {

using posix::Descriptor;
using posix::ParentFolder;

constexpr mode_t kPrivateFile = 0600;
constexpr int kNameAttempts = 16;

struct TemporaryFile {
  Descriptor file;
  std::string name;
};

// A file of a fresh, unguessable name in `folder`. O_EXCL with O_NOFOLLOW
// fails on anything already there, a link included, so the file is always
// one this call created.
std::optional<TemporaryFile> create_beside(const Descriptor& folder) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::uint64_t random = 0;
    if (::getrandom(&random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return std::nullopt;
    char name[32];
    std::snprintf(name, sizeof name, ".copy-%016llx", static_cast<unsigned long long>(random));
    Descriptor file(
        ::openat(folder.get(), name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFile));
    if (file.valid()) return TemporaryFile{std::move(file), name};
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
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

// The source opened as itself: O_NOFOLLOW refuses a link, O_NONBLOCK keeps
// a FIFO from blocking the open, and only a regular file is read.
Descriptor open_source(const ParentFolder& parent, struct stat& status) {
  Descriptor file(
      ::openat(parent.folder.get(), parent.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return Descriptor();
  return file;
}

// Nothing at the destination, or a regular file that is not the source:
// renaming over the source would leave the move nothing to remove safely.
bool may_replace(const ParentFolder& parent, const struct stat& source) {
  struct stat status {};
  if (::fstatat(parent.folder.get(), parent.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  return S_ISREG(status.st_mode) && !(status.st_dev == source.st_dev && status.st_ino == source.st_ino);
}

}  // namespace

bool copy_file(const std::string& source, const std::string& destination) {
  const std::optional<ParentFolder> from_folder = posix::open_parent_folder(source);
  const std::optional<ParentFolder> to_folder = posix::open_parent_folder(destination);
  if (!from_folder || !to_folder) return false;
  struct stat source_status {};
  const Descriptor from = open_source(*from_folder, source_status);
  if (!from.valid() || !may_replace(*to_folder, source_status)) return false;
  const std::optional<TemporaryFile> copy = create_beside(to_folder->folder);
  if (!copy) return false;
  const int folder = to_folder->folder.get();
  if (copy_contents(from.get(), copy->file.get()) &&
      ::renameat(folder, copy->name.c_str(), folder, to_folder->name.c_str()) == 0) {
    return true;
  }
  ::unlinkat(folder, copy->name.c_str(), 0);
  return false;
}

}  // namespace orvik::platform
