/*
 * Lists a folder through readdir, staying one entry ahead of the caller. FindFile opens the folder
 * and reads the first match into next; FindNextFile moves next to current and reads again, so its
 * answer tells whether another entry follows. Names and attributes come from current, which is
 * unset until the first FindNextFile.
 */
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include "platform/file_system.h"
#include "platform/posix/file_attributes.h"
#include "platform/separator.h"

namespace orvik::platform {

struct FileFinder::Search {
  struct Entry {
    std::string name;
    unsigned char type = DT_UNKNOWN;
  };

  explicit Search(DIR* d) : dir(d) {}
  ~Search() { ::closedir(dir); }
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;

  // Reads entries until one matches the mask; false at the end.
  bool read_next(Entry& into) {
    while (const dirent* e = ::readdir(dir)) {
      if (!matches(e->d_name)) continue;
      into.name = e->d_name;
      into.type = e->d_type;
      return true;
    }
    return false;
  }

  bool matches(const char* name) const {
    return match_all || ::fnmatch(mask.c_str(), name, FNM_NOESCAPE) == 0;
  }

  std::uint32_t attributes_of(const Entry& entry, bool need_all) const {
    // The type from readdir spares a stat call, but a link must be followed to learn what it
    // points to.
    if (!need_all && entry.type != DT_UNKNOWN && entry.type != DT_LNK) {
      std::uint32_t word = entry.type == DT_DIR ? kAttrDirectory : 0;
      if (!entry.name.empty() && entry.name.front() == '.') word |= kAttrHidden;
      return word;
    }
    struct stat st {};
    // A link whose target is gone fails here and yields 0, which matches no mask.
    if (::fstatat(::dirfd(dir), entry.name.c_str(), &st, 0) != 0) return 0;
    return posix::attributes_from(entry.name, st);
  }

  DIR* dir;
  std::string mask;
  bool match_all = true;
  Entry current;
  Entry next;
  bool has_current = false;
  bool has_next = false;
};

FileFinder::FileFinder() : separator_(kPathSeparator) {}
FileFinder::~FileFinder() = default;

bool FileFinder::FindFile(const std::string& pattern) {
  Close();
  const std::string mask = take_root(pattern);
  const std::string folder = root_.empty() ? std::string(".") : root_;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  search_ = std::make_unique<Search>(dir);
  // "*" and "*.*" both mean every entry, as they do for the Windows finder.
  search_->match_all = mask.empty() || mask == "*" || mask == "*.*";
  search_->mask = mask;
  search_->has_next = search_->read_next(search_->next);
  // Closing resets search_, so a folder without matches answers false below.
  if (!search_->has_next) Close();
  return search_ != nullptr;
}

bool FileFinder::FindNextFile() {
  // Calls past the end leave the last entry current.
  if (!search_ || !search_->has_next) return false;
  search_->current = std::move(search_->next);
  search_->has_current = true;
  search_->has_next = search_->read_next(search_->next);
  // False already when the last entry becomes current, so the caller must still handle that entry.
  return search_->has_next;
}

void FileFinder::Close() { search_.reset(); }

std::string FileFinder::GetFileName() const {
  return search_ && search_->has_current ? search_->current.name : std::string();
}

bool FileFinder::MatchesMask(std::uint32_t mask) const {
  if (!search_ || !search_->has_current) return false;
  // Mask 0x10 can be answered from the entry type; 0x11 adds the read-only bit, which needs the
  // file's mode.
  const bool need_all = (mask & ~(kAttrDirectory | kAttrHidden)) != 0;
  return (search_->attributes_of(search_->current, need_all) & mask) != 0;
}

}  // namespace orvik::platform
