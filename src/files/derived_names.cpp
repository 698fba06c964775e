#include "files/derived_names.h"

#include "files/multibyte.h"
#include "files/path_primitives.h"
#include "platform/separator.h"

namespace orvik {
namespace {

// The file name of a path split at its last dot (found character by
// character); nothing when the name counts as having no parts.
struct NameParts {
  std::string title;
  std::string extension;
};

NameParts split_name(const std::string& path) {
  const std::string name = file_part(path);
  if (name.empty() || name == " " || name.find('?') != npos) return {};
  const std::size_t dot = rfind_single_byte(name, '.');
  if (dot == npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

std::string file_title(const std::string& path) { return split_name(path).title; }

std::string file_extension(const std::string& path) { return split_name(path).extension; }

std::string strip_extension(const std::string& path) {
  return append_sep(dir_part(path), platform::kPathSeparator) + file_title(path);
}

std::string replace_extension(const std::string& path, const std::string& extension) {
  std::string suffix;
  if (!extension.empty()) suffix = extension.front() == '.' ? extension : "." + extension;
  return strip_extension(path) + suffix;
}

std::string replace_extension(const char* path, const std::string& extension) {
  return replace_extension(std::string(path != nullptr ? path : ""), extension);
}

}  // namespace orvik
