// The list of paths dealt with when it is destroyed: files are deleted,
// folders removed once they are empty, and an entry with a copy destination
// is copied there first (a deferred move). The thumbnail cache registers
// the folders it creates with the process-wide instance, so that those which
// never received a thumbnail disappear again at exit.
//
// Whatever stands at a listed path when the passes run is dealt with as
// itself: a link there is removed as a link and never followed, and nothing
// is reached through a linked folder.
#pragma once

#include <string>

#include "files/file_list.h"

namespace orvik {

class SweepList {
 public:
  SweepList() = default;
  // Runs CopyPending, then RemovePending.
  virtual ~SweepList();
  SweepList(const SweepList&) = delete;
  SweepList& operator=(const SweepList&) = delete;

  // Registers the path without one trailing separator.
  virtual bool Add(const std::string& path);
  // Registers every entry of the list as it is, in order.
  virtual bool AddAll(const FileList& list);
  // Registers the source as it is, to be copied to `destination` first.
  virtual bool AddMove(const std::string& source, const std::string& destination);
  // Copies each source that has a destination, replacing a file there. A
  // source whose copy fails leaves the list, so that it is not deleted.
  virtual bool CopyPending();
  // Deletes the listed files and removes the listed folders that are empty,
  // nested ones whatever the order they were added in; then empties the list.
  virtual bool RemovePending();

 private:
  FileList paths_;         // in the order added; also the copy sources
  FileList destinations_;  // by index into paths_; may be shorter; "" means no copy
};

// The program's one instance: created on first use, swept at normal process
// exit together with the other process-wide objects, in reverse order of
// creation. A process that is killed removes nothing.
SweepList& exit_sweep_list();

// Drops repeated entries (compared byte for byte), keeping the first of each
// where it stood.
void keep_first_occurrences(FileList& list);

}  // namespace orvik
