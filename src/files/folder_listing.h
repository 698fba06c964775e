// Listing the entries of a folder as full paths; folders end with the
// platform's separator.
#pragma once

#include <string>

#include "files/file_list.h"
#include "platform/file_system.h"

namespace orvik {

// The folder enumerator: the platform's finder with a character-aware
// full-path rule, so that a root ending in a trail byte 0x5C still gets its
// separator.
class FolderFinder : public platform::FileFinder {
 public:
  std::string GetFilePath() const override;
};

// The entries of the folder the path names, or of the folder holding the
// file it names; empty for an empty, missing or unreadable path.
FileList list_folder(const std::string& path);
FileList list_folder(const char* path);

// The entries of one folder, without recursion, in the platform's order,
// "." and ".." left out.
FileList enumerate_folder(const std::string& folder);

}  // namespace orvik
