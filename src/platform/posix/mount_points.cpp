#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <mutex>

#include "platform/locations.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/mount_table.h"
#include "platform/root_access.h"

namespace orvik::platform {
namespace {

// The mount table, read again only after the kernel has signalled a change:
// poll on an open /proc/self/mountinfo reports POLLPRI once after every
// mount or unmount since the last poll. Reading and parsing the whole table
// for every row cost about 85 microseconds a row.
class WatchedMountTable {
 public:
  // Runs `use` on the current mounts, under the table's lock.
  template <typename Use>
  auto With(Use use) {
    const std::lock_guard lock(mutex_);
    Refresh();
    return use(mounts_);
  }

 private:
  void Refresh() {
    if (!table_.valid()) {
      table_ = posix::Descriptor(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
      if (!table_.valid()) {
        mounts_.clear();
        return;
      }
      read_ = false;
    }
    pollfd watch{table_.get(), POLLPRI, 0};
    const bool changed = ::poll(&watch, 1, 0) > 0 && (watch.revents & (POLLPRI | POLLERR)) != 0;
    if (read_ && !changed) return;
    read_ = Read();
    if (!read_) table_.reset();
  }

  bool Read() {
    if (::lseek(table_.get(), 0, SEEK_SET) != 0) return false;
    std::string text;
    char block[16384];
    for (;;) {
      const ssize_t got = ::read(table_.get(), block, sizeof block);
      if (got < 0) return false;
      if (got == 0) break;
      text.append(block, static_cast<std::size_t>(got));
    }
    mounts_ = posix::mounts_in(text);
    return true;
  }

  std::mutex mutex_;
  posix::Descriptor table_;
  bool read_ = false;
  std::vector<posix::Mount> mounts_;
};

WatchedMountTable& mount_table() {
  static WatchedMountTable table;
  return table;
}

}  // namespace

std::string mount_point_of(const std::string& path) {
  if (path.empty()) return {};
  // A program started by a relative path lists its folder by relative paths
  // ("./orvik" gives "./a.txt").
  std::string absolute = path;
  if (path[0] != '/') {
    std::size_t start = 0;
    while (path.compare(start, 2, "./") == 0) start += 2;
    absolute = current_directory();
    if (absolute.empty() || absolute[0] != '/') return {};
    if (absolute.back() != '/') absolute += '/';
    absolute += path.substr(start);
  }
  return mount_table().With([&](const std::vector<posix::Mount>& mounts) {
    const posix::Mount* mount = posix::mount_holding(mounts, absolute);
    return mount == nullptr ? std::string() : mount->point;
  });
}

bool root_answers_at_once(const std::string& root) {
  if (root.empty() || root[0] != '/') return false;
  return mount_table().With([&](const std::vector<posix::Mount>& mounts) {
    const posix::Mount* mount = posix::mount_holding(mounts, root);
    return mount != nullptr && mount->point == root && posix::local_file_system(mount->type);
  });
}

}  // namespace orvik::platform
