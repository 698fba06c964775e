// File names derived from a path: its title (the name without its last
// extension), its extension, the path without it and with another one.
// Nothing here touches the file system.
//
// The name is the path's file_part and its extension starts at the name's
// last dot, both found character by character. A name that is empty, a
// single space or holds a '?' (what a failed character conversion leaves)
// has neither title nor extension.
#pragma once

#include <string>

#include "platform/separator.h"

namespace orvik {

// The name up to its last dot; the whole name when it has none.
std::string file_title(const std::string& path);
// The name after its last dot, without the dot; empty when it has none.
std::string file_extension(const std::string& path);
// The folder part with `sep` appended, followed by the title. A path
// without any separator gains a leading `sep`.
std::string strip_extension(const std::string& path, char sep = platform::kPathSeparator);
// strip_extension followed by `extension`, given with or without its dot;
// an empty extension adds nothing.
std::string replace_extension(const std::string& path, const std::string& extension,
                              char sep = platform::kPathSeparator);
std::string replace_extension(const char* path, const std::string& extension, char sep = platform::kPathSeparator);

}  // namespace orvik
