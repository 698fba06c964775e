// Two questions the deferred removal list asks of the file system: whether
// a folder holds anything, and copying a file into a folder that may still
// have to be made.
#pragma once

#include <string>

namespace orvik {

// Whether the folder holds no entries besides "." and "..". A path that is
// not a folder stands for the folder holding it. True also when the folder
// cannot be listed.
bool FolderIsEmpty(const std::string& path);

// Copies the file to `destination`, replacing a file there, after creating
// the destination's folder when it is missing. False when the source does
// not exist, the folder cannot be made or the copy fails. Never writes
// through a link at the destination.
bool CopyIntoFolder(const std::string& source, const std::string& destination);

}  // namespace orvik
