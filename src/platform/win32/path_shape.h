// The Windows side of acting on a path without going through a link: what
// a path names once the separators at its end are set aside, and the
// attribute word of that entry itself.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace orvik::platform::win32 {

// A path without the separators at its end, and where each folder above its
// last component ends. A drive ("C:") or the server and share of a network
// path are its root, not folders; a Shift-JIS trail byte 0x5C separates
// nothing. Empty when the path cannot name an entry.
struct PathShape {
  std::string path;
  std::vector<std::size_t> folder_ends;
};

PathShape shape_of(const std::string& path);

// Whether a folder above the last component is a junction or a linked
// folder (both are reparse points), through which nothing is touched.
bool runs_through_link(const PathShape& shape);

// The attribute word of the entry itself, or INVALID_FILE_ATTRIBUTES when
// it is missing or reached through a link.
DWORD own_attributes(const PathShape& shape);

inline bool is_link(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
inline bool is_folder(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

}  // namespace orvik::platform::win32
