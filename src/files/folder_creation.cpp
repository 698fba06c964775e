#include "files/folder_creation.h"

#include "files/path_primitives.h"
#include "platform/folder_creation.h"
#include "platform/separator.h"

namespace orvik {
namespace {

// The leading empty components of a rooted or network path.
bool is_root_marker(const std::string& prefix) { return prefix.empty() || prefix == "/" || prefix == "\\"; }

bool is_drive(const std::string& prefix) { return last_char(prefix) == ':'; }

// `\\srv` and `\\srv\share` (or the same with slashes): the levels of a
// network path that name a server and its share, which only the server can
// make.
bool is_server_or_share(const std::string& prefix) {
  if (!is_unc(prefix)) return false;
  const char sep = prefix[0];
  const std::size_t share = prefix.find(sep, 2);
  return share == npos || prefix.find(sep, share + 1) == npos;
}

// Every level of the path, from the top: the first component, then each
// previous level, a separator and the next component.
FileList levels_of(const std::string& path) {
  const char sep = platform::kPathSeparator;
  const FileList components = split_at(strip_last_sep(normalize_seps(path, sep)), sep);
  FileList levels;
  levels.reserve(components.size());
  for (const std::string& component : components) {
    levels.push_back(levels.empty() ? component : levels.back() + sep + component);
  }
  return levels;
}

bool usable(const std::string& level) { return platform::folder_trusted(native_form(level)); }

}  // namespace

bool create_folders(const std::string& path) {
  const FileList levels = levels_of(path);
  const bool exists = !path.empty() && folder_exists(path.c_str());
  for (const std::string& level : levels) {
    if (is_root_marker(level)) continue;
    if (exists || folder_exists(level.c_str())) {
      if (!usable(level)) return false;
      continue;
    }
    if (is_drive(level) || is_server_or_share(level)) continue;
    if (!platform::make_folder(native_form(level))) return false;
  }
  return true;
}

}  // namespace orvik
