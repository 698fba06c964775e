#include "platform/file_stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/common/open_mode.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/open_folder_handle.h"

namespace orvik::platform {
namespace {

constexpr mode_t kUserOnly = 0600;

int open_flags(const OpenMode& mode) {
  int flags = O_CLOEXEC;
  if (mode.read && (mode.write || mode.append)) {
    flags |= O_RDWR;
  } else {
    flags |= mode.read ? O_RDONLY : O_WRONLY;
  }
  if (mode.append) flags |= O_APPEND;
  if (mode.create) flags |= O_CREAT;
  if (mode.truncate) flags |= O_TRUNC;
  // A link swapped in at the path must not redirect what is written.
  if (mode.write || mode.append) flags |= O_NOFOLLOW;
  return flags;
}

int open_retrying(int folder, const char* path, int flags) {
  int fd;
  do {
    fd = ::openat(folder, path, flags, kUserOnly);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// What the open met in the file's place and must not use: a link, or a
// FIFO with no reader.
bool lasting_refusal(int error) { return error == ELOOP || error == ENXIO; }

bool users_regular_file(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

}  // namespace

struct FileStream::Handle {
  posix::Descriptor fd;
};

FileStream::FileStream() = default;

FileStream::FileStream(const std::string& path, const char* mode) {
  const OpenMode parsed = parse_open_mode(mode);
  if (!parsed.valid || path.empty()) return;
  const int fd = open_retrying(AT_FDCWD, path.c_str(), open_flags(parsed));
  if (fd < 0) return;
  handle_ = std::make_unique<Handle>();
  handle_->fd = posix::Descriptor(fd);
}

FileStream::FileStream(const OpenFolder& folder, const std::string& name, const char* mode) {
  const OpenMode parsed = parse_open_mode(mode);
  if (!parsed.valid || !folder.sound() || name.empty() || name.find('/') != std::string::npos) return;
  posix::Descriptor fd(open_retrying(folder.handle()->fd.get(), name.c_str(),
                                     open_flags(parsed) | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.valid()) {
    refused_ = lasting_refusal(errno);
    return;
  }
  if (!users_regular_file(fd.get())) {
    refused_ = true;
    return;
  }
  handle_ = std::make_unique<Handle>();
  handle_->fd = std::move(fd);
}

FileStream::~FileStream() = default;
FileStream::FileStream(FileStream&& other) noexcept = default;
FileStream& FileStream::operator=(FileStream&& other) noexcept = default;

bool FileStream::is_open() const { return handle_ != nullptr; }

// flock locks belong to the open file, so they hold between processes and
// between two opens in one process alike, and go with the last close.
bool FileStream::lock() {
  if (!handle_) return false;
  int result;
  do {
    result = ::flock(handle_->fd.get(), LOCK_EX);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

bool FileStream::try_lock() {
  if (!handle_) return false;
  int result;
  do {
    result = ::flock(handle_->fd.get(), LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

std::int64_t FileStream::size() const {
  struct stat st {};
  if (!handle_ || ::fstat(handle_->fd.get(), &st) != 0) return -1;
  return st.st_size;
}

bool FileStream::write(const char* data, std::size_t size) {
  if (!handle_) return false;
  ssize_t written;
  do {
    written = ::write(handle_->fd.get(), data, size);
  } while (written < 0 && errno == EINTR);
  return written >= 0 && static_cast<std::size_t>(written) == size;
}

void FileStream::close() { handle_.reset(); }

}  // namespace orvik::platform
