#include "platform/file_removal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "platform/posix/parent_folder.h"

namespace orvik::platform {

using posix::open_parent_folder;

EntryKind entry_kind(const std::string& path) {
  const auto parent = open_parent_folder(path);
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
  const auto parent = open_parent_folder(path);
  return parent && ::unlinkat(parent->folder.get(), parent->name.c_str(), AT_REMOVEDIR) == 0;
}

bool remove_file(const std::string& path) {
  // Without AT_REMOVEDIR, unlinkat removes a link itself and refuses a folder.
  const auto parent = open_parent_folder(path);
  return parent && ::unlinkat(parent->folder.get(), parent->name.c_str(), 0) == 0;
}

}  // namespace orvik::platform
