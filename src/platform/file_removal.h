// Deleting files and removing folders without ever going through a link.
// Deferred removal at exit acts on paths recorded long before: whatever
// stands at such a path now (a symbolic link, on Windows also a junction)
// must be dealt with as itself, never as the place it points to.
//
// No link is followed anywhere in a path: a path that runs through a linked
// folder names nothing here. Separators at the end of a path are ignored.
#pragma once

#include <string>

namespace orvik::platform {

enum class EntryKind { missing, file, folder, link };

// What stands at the path, looked at without following any link.
EntryKind entry_kind(const std::string& path);

// Removes the folder when it is a real folder (not a link) that holds no
// entries; true when it did. A folder that is not empty stays.
bool remove_empty_folder(const std::string& path);

// Deletes a file, or a link as the link itself (never what it points to).
// Never removes a real folder; true when the entry is gone.
bool remove_file(const std::string& path);

}  // namespace orvik::platform
