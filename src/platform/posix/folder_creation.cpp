#include "platform/folder_creation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/posix/open_folder_handle.h"

namespace orvik::platform {
namespace {

constexpr mode_t kPrivate = 0700;

using posix::Descriptor;

// A level as the walk holds it: open, and whether others may change what
// is in it.
struct Level {
  Descriptor fd;
  bool shared = true;
};

// Others may put things in the folder: everyone may write there, or a group
// the user does not lead.
bool writable_by_others(const struct stat& st) {
  return (st.st_mode & S_IWOTH) != 0 || ((st.st_mode & S_IWGRP) != 0 && st.st_gid != ::getegid());
}

bool owned_by_user_or_system(const struct stat& st) { return st.st_uid == ::geteuid() || st.st_uid == 0; }

bool shared_level(const struct stat& st) { return writable_by_others(st) || !owned_by_user_or_system(st); }

// What a level below a shared one must be: the user's own (or the
// system's, which no other user can fake) and private.
bool own_and_private(const struct stat& st) {
  return S_ISDIR(st.st_mode) && owned_by_user_or_system(st) && !writable_by_others(st);
}

// O_PATH asks for no right on the folder itself, so a level made under a
// umask that took the owner's rights can still be reached and mended.
Descriptor open_level(int parent, const char* name, bool follow) {
  const int flags = O_PATH | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
  int fd;
  do {
    fd = ::openat(parent, name, flags);
  } while (fd < 0 && errno == EINTR);
  return Descriptor(fd);
}

// fchmod refuses O_PATH descriptors; the descriptor's own entry in /proc
// names the same folder without going through any path others can change.
bool make_private(const Descriptor& folder) {
  const std::string self = "/proc/self/fd/" + std::to_string(folder.get());
  return ::chmod(self.c_str(), kPrivate) == 0;
}

bool status_of(const Descriptor& fd, struct stat& st) { return fd.valid() && ::fstat(fd.get(), &st) == 0; }

Level start_level(bool rooted) {
  Level start{open_level(AT_FDCWD, rooted ? "/" : ".", true)};
  struct stat st {};
  if (status_of(start.fd, st)) {
    start.shared = shared_level(st);
  } else {
    start.fd.reset();
  }
  return start;
}

// The level `name` below `parent`, made when missing and allowed; an
// invalid descriptor when it cannot be had or may not be used.
Level next_level(const Level& parent, const FolderLevel& level) {
  const char* name = level.name.c_str();
  Descriptor fd = open_level(parent.fd.get(), name, !parent.shared);
  bool made = false;
  if (!fd.valid() && errno == ENOENT && level.creatable) {
    made = ::mkdirat(parent.fd.get(), name, kPrivate) == 0;
    if (!made && errno != EEXIST) return {};
    // What was made here is no link; anything else in its place is not ours.
    fd = open_level(parent.fd.get(), name, false);
  }
  struct stat st {};
  if (!status_of(fd, st) || !S_ISDIR(st.st_mode)) return {};
  if (made && (st.st_mode & 07777) != kPrivate) {
    if (!make_private(fd) || ::fstat(fd.get(), &st) != 0) return {};
  }
  if (parent.shared && !own_and_private(st)) return {};
  return Level{std::move(fd), shared_level(st)};
}

}  // namespace

OpenFolder::OpenFolder() = default;
OpenFolder::OpenFolder(std::unique_ptr<Handle> handle, std::string path)
    : handle_(std::move(handle)), path_(std::move(path)) {}
OpenFolder::~OpenFolder() = default;
OpenFolder::OpenFolder(OpenFolder&& other) noexcept = default;
OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept = default;

OpenFolder open_folder_levels(const std::vector<FolderLevel>& levels) {
  if (levels.empty()) return {};
  Level current = start_level(levels.front().name.empty());
  for (const FolderLevel& level : levels) {
    if (!current.fd.valid()) return {};
    if (level.name.empty()) continue;
    current = next_level(current, level);
  }
  if (!current.fd.valid() || current.shared) return {};
  auto handle = std::make_unique<OpenFolder::Handle>();
  handle->fd = std::move(current.fd);
  return OpenFolder(std::move(handle), levels.back().path);
}

}  // namespace orvik::platform
