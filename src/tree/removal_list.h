// The list of files and folders removed when it is destroyed. An entry may
// carry a copy destination: the file is copied there first and removed only
// when the copy succeeded, a deferred move. The trace maintenance schedules
// old trace files with the process-wide instance, so that they disappear
// when the program ends.
//
// Paths are removed in descending byte order, so that a folder's contents
// go before the folder itself; a folder goes only when it is empty at its
// turn. Whatever stands at a listed path when the removal runs is removed as
// itself: a link there goes as a link and is never followed, and nothing is
// reached through a linked folder.
#pragma once

#include <string>

#include "files/file_list.h"

namespace orvik {

class RemovalList {
 public:
  RemovalList() = default;
  // Runs the copy pass, then the removal pass.
  virtual ~RemovalList();
  RemovalList(const RemovalList&) = delete;
  RemovalList& operator=(const RemovalList&) = delete;

  virtual bool Add(const std::string& path);
  // Schedules the path as it is, separators and all.
  virtual bool Add(const char* path);
  virtual bool AddAll(FileList list);
  // Schedules `source`, to be copied to `destination` first.
  virtual bool AddMove(const char* source, const char* destination);
  // Copies each existing source that has a destination, creating the
  // destination's folder; a source whose copy fails is dropped from the
  // list, so that it is not removed. Forgets the destinations.
  virtual bool CopyPending();
  // Removes the scheduled entries, contents before their folders, each path
  // once; then empties the list.
  virtual bool RemovePending();

 private:
  FileList paths_;         // in the order added; also the copy sources
  FileList destinations_;  // by index into paths_; may be shorter; "" means no copy
};

// The program's one instance: created on first use, dealt with at normal
// process exit together with the other process-wide objects, in reverse
// order of creation. A process that is killed removes nothing.
RemovalList& exit_removal_list();

}  // namespace orvik
