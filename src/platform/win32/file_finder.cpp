/*
 * Walks the matches of a file pattern one entry ahead of the caller. Opening a search already
 * fetches the first match; each step then moves the fetched entry into view and fetches the one
 * after it, so name and attributes stay empty until the first step.
 */
#include <windows.h>
// windows.h maps FindNextFile to FindNextFileA; the finder keeps its own name.
#undef FindNextFile

#include "platform/file_system.h"
#include "platform/separator.h"
#include "platform/win32/owned_handle.h"

namespace orvik::platform {

struct FileFinder::Search {
  win32::FindHandle handle;
  WIN32_FIND_DATAA current{};
  WIN32_FIND_DATAA next{};
  bool has_current = false;
  bool has_next = false;
};

FileFinder::FileFinder() : separator_(kPathSeparator) {}
FileFinder::~FileFinder() = default;

bool FileFinder::FindFile(const std::string& pattern) {
  Close();
  take_root(pattern);
  auto search = std::make_unique<Search>();
  search->handle = win32::FindHandle(::FindFirstFileA(pattern.c_str(), &search->next));
  if (!search->handle.valid()) return false;
  search->has_next = true;
  search_ = std::move(search);
  return true;
}

// The result tells whether another entry follows, not whether this step gave one. With two matches
// the first call returns true, and the second returns false with the last entry in view.
bool FileFinder::FindNextFile() {
  if (!search_ || !search_->has_next) return false;
  search_->current = search_->next;
  search_->has_current = true;
  search_->has_next = ::FindNextFileA(search_->handle.get(), &search_->next) != FALSE;
  return search_->has_next;
}

void FileFinder::Close() { search_.reset(); }

std::string FileFinder::GetFileName() const {
  return search_ && search_->has_current ? std::string(search_->current.cFileName) : std::string();
}

bool FileFinder::MatchesMask(std::uint32_t mask) const {
  return search_ && search_->has_current && (search_->current.dwFileAttributes & mask) != 0;
}

}  // namespace orvik::platform
