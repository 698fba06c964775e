#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/file_attributes.h"

namespace orvik::platform {
namespace {

std::string_view name_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
}

}  // namespace

int query_status(const std::string& path, FileStat& out) {
  out = FileStat{};
  struct statx sx {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return errno;
  out.mode = static_cast<std::uint16_t>(sx.stx_mode);
  out.size = static_cast<std::int64_t>(sx.stx_size);
  out.access_time = sx.stx_atime.tv_sec;
  out.modify_time = sx.stx_mtime.tv_sec;
  out.change_time = (sx.stx_mask & STATX_BTIME) != 0 ? sx.stx_btime.tv_sec : sx.stx_ctime.tv_sec;
  return 0;
}

bool query_status_fallback(const std::string&, FileStat&) { return false; }

bool path_accessible(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

std::uint32_t file_attributes(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return kInvalidAttributes;
  return posix::attributes_from(name_of(path), st);
}

bool set_file_attributes(const std::string& path, std::uint32_t attributes) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
  const std::uint32_t current = posix::attributes_from(name_of(path), st);
  const std::uint32_t changed = (current ^ attributes) & ~kAttrNormal;
  if ((changed & ~kAttrReadOnly) != 0) return false;
  if (changed == 0) return true;
  const mode_t mode = (attributes & kAttrReadOnly) != 0 ? (st.st_mode & ~S_IWUSR) : (st.st_mode | S_IWUSR);
  return ::chmod(path.c_str(), mode & 07777) == 0;
}

}  // namespace orvik::platform
