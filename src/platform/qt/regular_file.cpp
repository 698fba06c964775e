#include "platform/qt/regular_file.h"

#include <fcntl.h>

#include "platform/posix/descriptor.h"

namespace orvik::platform::qt {

// O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
bool open_regular_file(const std::string& path, QFile& file, struct stat& status) {
  posix::Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0) return false;
  if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return false;
  fd = posix::Descriptor();  // the file closes it now
  return true;
}

}  // namespace orvik::platform::qt
