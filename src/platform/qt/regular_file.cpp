#include "platform/qt/regular_file.h"

#include <fcntl.h>

namespace orvik::platform::qt {

// O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
bool open_regular_file(const std::string& path, OpenedFile& opened) {
  opened.descriptor = posix::Descriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  const int fd = opened.descriptor.get();
  if (!opened.descriptor.valid() || ::fstat(fd, &opened.status) != 0 || !S_ISREG(opened.status.st_mode) ||
      opened.status.st_size == 0)
    return false;
  return opened.file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
}

}  // namespace orvik::platform::qt
