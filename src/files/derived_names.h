// File names derived from other file names: the title (the name without its
// last extension), the extension, the path without its extension and the
// path with another one. Nothing here touches the file system.
//
// The empty name, a single space and any name holding a question mark (the
// byte a failed character conversion leaves) have neither title nor
// extension.
#pragma once

#include <string>

namespace orvik {

std::string file_title(const std::string& path);
// Without the dot; empty when the name has none.
std::string file_extension(const std::string& path);
// The folder part with a separator, then the title: a path without any
// separator gains a leading one.
std::string strip_extension(const std::string& path);
// The extension may be given with or without its dot; an empty one strips.
std::string replace_extension(const std::string& path, const std::string& extension);
std::string replace_extension(const char* path, const std::string& extension);

}  // namespace orvik
