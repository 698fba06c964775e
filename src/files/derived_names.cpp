#include "files/derived_names.h"

#include "files/multibyte.h"
#include "files/path_primitives.h"

namespace orvik {
namespace {

// The file name and the index of its last dot (npos when it has none), or
// nothing usable when the name has neither title nor extension.
struct SplitName {
  std::string name;
  std::size_t dot = npos;
  bool usable = false;
};

SplitName split_name(const std::string& path) {
  SplitName split;
  split.name = file_part(path);
  if (split.name.empty() || split.name == " " || split.name.find('?') != npos) return split;
  split.dot = rfind_single_byte(split.name, '.');
  split.usable = true;
  return split;
}

// The folder that strip_extension rebuilds the path from. A path rooted at
// its very first byte ("\\b.txt", "/b.txt") keeps that separator, so the
// result stays rooted instead of turning relative.
std::string folder_of(const std::string& path, char sep) {
  if (file_part(path).size() == path.size()) return std::string(1, sep);
  std::string folder = dir_part(path);
  if (folder.empty()) folder = path.substr(0, 1);
  return folder;
}

}  // namespace

std::string file_title(const std::string& path) {
  const SplitName split = split_name(path);
  if (!split.usable) return {};
  return split.dot == npos ? split.name : split.name.substr(0, split.dot);
}

std::string file_extension(const std::string& path) {
  const SplitName split = split_name(path);
  if (!split.usable || split.dot == npos) return {};
  return split.name.substr(split.dot + 1);
}

std::string strip_extension(const std::string& path, char sep) {
  return append_sep(folder_of(path, sep), sep) + file_title(path);
}

std::string replace_extension(const std::string& path, const std::string& extension, char sep) {
  std::string replaced = strip_extension(path, sep);
  if (!extension.empty() && extension.front() != '.') replaced += '.';
  replaced += extension;
  return replaced;
}

std::string replace_extension(const char* path, const std::string& extension, char sep) {
  return replace_extension(std::string(path != nullptr ? path : ""), extension, sep);
}

}  // namespace orvik
