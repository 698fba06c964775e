/*
 * Collects paths and deals with them in two passes: pending copies first, then removal of files
 * and empty folders. Sources and destinations are two lists matched by index, so entries must not
 * shift in one alone before the copies are made. Removal takes the paths in the order added and
 * then retries folders that were not empty. The destructor runs both passes.
 */
#include "thumbs/sweep_list.h"

#include <string_view>
#include <unordered_set>
#include <vector>

#include "files/path_primitives.h"
#include "platform/file_copy.h"
#include "platform/file_removal.h"

namespace orvik {
namespace {

platform::EntryKind kind_of(const std::string& path) { return platform::entry_kind(native_form(path)); }

// A path that ends in a separator names a folder or nothing.
bool exists(const std::string& path) {
  const platform::EntryKind kind = kind_of(path);
  // "a.txt\" therefore counts as missing even when a file a.txt stands there.
  if (is_separator(last_char(path))) return kind == platform::EntryKind::folder;
  return kind != platform::EntryKind::missing;
}

bool is_folder(const std::string& path) { return kind_of(strip_last_sep(path)) == platform::EntryKind::folder; }

bool remove_if_empty(const std::string& folder) { return platform::remove_empty_folder(native_form(folder)); }

}  // namespace

SweepList::~SweepList() {
  // Copies come first because the removal pass deletes the move sources as well.
  CopyPending();
  RemovePending();
}

bool SweepList::Add(const std::string& path) {
  paths_.push_back(strip_last_sep(path));
  return true;
}

bool SweepList::AddAll(const FileList& list) {
  paths_.insert(paths_.end(), list.begin(), list.end());
  return true;
}

bool SweepList::AddMove(const std::string& source, const std::string& destination) {
  paths_.push_back(source);
  const std::size_t index = paths_.size() - 1;
  // Entries added without a destination get empty strings: after two Add calls, a move lands at
  // index 2 and destinations_ grows to three.
  if (destinations_.size() <= index) destinations_.resize(index + 1);
  destinations_[index] = destination;
  return true;
}

bool SweepList::CopyPending() {
  for (std::size_t i = 0; i < paths_.size() && i < destinations_.size(); ++i) {
    const std::string& source = paths_[i];
    const std::string& destination = destinations_[i];
    if (source.empty() || destination.empty() || !exists(source)) continue;
    // Blanked rather than erased, so that the later paths keep their indexes; RemovePending skips
    // empty entries.
    if (!platform::copy_file(native_form(source), native_form(destination))) paths_[i].clear();
  }
  // A second call then copies nothing, while the sources stay listed for removal.
  destinations_.clear();
  return true;
}

// Reads no destinations, so CopyPending has to run before it if moves are listed; otherwise their
// sources are deleted uncopied.
bool SweepList::RemovePending() {
  keep_first_occurrences(paths_);
  // Folders that still held something at their turn: their contents may be
  // listed later, and a parent may precede its child, so they are retried
  // from first to last and then from last to first.
  FileList deferred;
  for (const std::string& entry : paths_) {
    if (entry.empty() || !exists(entry)) continue;
    if (is_folder(entry)) {
      std::string folder = strip_last_sep(entry);
      if (!remove_if_empty(folder)) deferred.push_back(std::move(folder));
    } else {
      platform::remove_file(native_form(entry));
    }
  }
  paths_.clear();
  // The folder may have gone in the earlier retry, so its kind is asked again.
  const auto retry = [](const std::string& folder) {
    if (!folder.empty() && kind_of(folder) == platform::EntryKind::folder) remove_if_empty(folder);
  };
  // With "a", "a\b" and the file "a\b\f" listed in that order, the loop above defers both folders
  // and deletes the file. The forward retry finds "a" still holding "a\b" and removes "a\b"; the
  // backward one then removes "a".
  for (auto it = deferred.begin(); it != deferred.end(); ++it) retry(*it);
  for (auto it = deferred.rbegin(); it != deferred.rend(); ++it) retry(*it);
  return true;
}

SweepList& exit_sweep_list() {
  static SweepList list;
  return list;
}

void keep_first_occurrences(FileList& list) {
  std::vector<bool> first(list.size());
  {
    // The set holds views into the list's own strings, so no entry may move while it lives. Hence
    // the marking here and the moving in a second loop.
    std::unordered_set<std::string_view> seen;
    for (std::size_t i = 0; i < list.size(); ++i) first[i] = seen.insert(list[i]).second;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!first[i]) continue;
    // The test avoids moving a string onto itself, which could lose its contents.
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
  }
  list.resize(kept);
}

}  // namespace orvik
