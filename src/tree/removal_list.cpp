#include "tree/removal_list.h"

#include <algorithm>
#include <utility>

#include "files/path_primitives.h"
#include "platform/file_removal.h"
#include "tree/folder_operations.h"

namespace orvik {
namespace {

// One entry of the removal pass, looked at without following links.
void remove_entry(const std::string& path) {
  const std::string native = native_form(path);
  switch (platform::entry_kind(native)) {
    case platform::EntryKind::missing:
      return;
    case platform::EntryKind::folder:
      // The removal itself refuses a folder that is not empty, so an entry
      // that arrives after the check still keeps it.
      if (FolderIsEmpty(path)) platform::remove_empty_folder(native);
      return;
    case platform::EntryKind::file:
    case platform::EntryKind::link:
      platform::remove_file(native);
      return;
  }
}

}  // namespace

RemovalList::~RemovalList() {
  CopyPending();
  RemovePending();
}

bool RemovalList::Add(const std::string& path) { return Add(path.c_str()); }

bool RemovalList::Add(const char* path) {
  paths_.emplace_back(path != nullptr ? path : "");
  return true;
}

bool RemovalList::AddAll(FileList list) {
  paths_.insert(paths_.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
  return true;
}

bool RemovalList::AddMove(const char* source, const char* destination) {
  Add(source);
  destinations_.resize(paths_.size());
  destinations_.back() = destination != nullptr ? destination : "";
  return true;
}

bool RemovalList::CopyPending() {
  for (std::size_t i = 0; i < paths_.size() && i < destinations_.size(); ++i) {
    const std::string& source = paths_[i];
    const std::string& destination = destinations_[i];
    if (source.empty() || destination.empty() || !path_exists(source.c_str())) continue;
    if (!CopyIntoFolder(source, destination)) paths_[i].clear();
  }
  destinations_.clear();
  return true;
}

bool RemovalList::RemovePending() {
  // Descending byte order puts every path before each path that is a prefix
  // of it: a folder's contents before the folder.
  std::sort(paths_.begin(), paths_.end());
  paths_.erase(std::unique(paths_.begin(), paths_.end()), paths_.end());
  std::reverse(paths_.begin(), paths_.end());
  for (std::string& entry : paths_) {
    const std::string path = strip_last_sep(std::exchange(entry, std::string()));
    if (!path.empty()) remove_entry(path);
  }
  paths_.clear();
  return true;
}

RemovalList& exit_removal_list() {
  static RemovalList list;
  return list;
}

}  // namespace orvik
