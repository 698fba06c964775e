/*
 * Writes the bytes to a temporary file and renames it onto the target. The temporary file lies in
 * the target's own folder because a rename is atomic only within one file system, so a reader
 * meets either the old file or the complete new one.
 */
#include "platform/qt/cache_file_write.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/posix/descriptor.h"

namespace orvik::platform::qt {
namespace {

// One write may take fewer bytes than asked, so the loop goes on with the rest; an interrupted
// call is repeated.
bool write_whole(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool replace_cache_file(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path target(path);
  // Hidden, so that a leftover is never taken for a thumbnail; mkostemp
  // creates it exclusively with mode 0600.
  const std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  // mkostemp writes the chosen name over the X's, so it needs a writable, zero-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  posix::Descriptor file(::mkostemp(name.data(), O_CLOEXEC));
  if (!file.valid()) return false;
  const bool written = write_whole(file.get(), bytes);
  file.reset();
  if (written && std::rename(name.data(), path.c_str()) == 0) return true;
  ::unlink(name.data());
  return false;
}

}  // namespace orvik::platform::qt
