#include "platform/file_stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/common/open_mode.h"
#include "platform/posix/descriptor.h"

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

}  // namespace

struct FileStream::Handle {
  posix::Descriptor fd;
};

FileStream::FileStream() = default;

FileStream::FileStream(const std::string& path, const char* mode) {
  const OpenMode parsed = parse_open_mode(mode);
  if (!parsed.valid || path.empty()) return;
  int fd;
  do {
    fd = ::open(path.c_str(), open_flags(parsed), kUserOnly);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return;
  handle_ = std::make_unique<Handle>();
  handle_->fd = posix::Descriptor(fd);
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
