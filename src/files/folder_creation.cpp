#include "files/folder_creation.h"

#include "files/multibyte.h"
#include "files/path_primitives.h"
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

bool is_quote(char c) { return c == '"' || c == '\''; }

// Where the component that starts at `start` ends: at the next separator
// that is a character of its own. A component that starts with a quote runs
// past separators to its closing quote, as split_at reads it.
std::size_t component_end(const std::string& path, std::size_t start) {
  std::size_t i = start;
  if (i < path.size() && is_quote(path[i])) {
    const char quote = path[i];
    for (i += 1; i < path.size() && path[i] != quote; i += char_length(path, i)) {
    }
    if (i >= path.size()) return path.size();
  }
  while (i < path.size()) {
    const std::size_t length = char_length(path, i);
    if (length == 1 && is_separator(path[i])) return i;
    i += length;
  }
  return i;
}

// The components between separators. Up to two leading empty ones stay
// (the markers of a rooted or network path); other empty ones, from doubled
// or trailing separators, go.
FileList components_of(const std::string& path) {
  FileList components;
  std::size_t start = 0;
  std::size_t end;
  do {
    end = component_end(path, start);
    const bool leading = components.size() < 2 && (components.empty() || components.front().empty());
    if (end > start || leading) components.push_back(path.substr(start, end - start));
    start = end + 1;
  } while (end < path.size());
  return components;
}

std::vector<platform::FolderLevel> levels_of(const std::string& path) {
  const char sep = platform::kPathSeparator;
  std::vector<platform::FolderLevel> levels;
  for (std::string& component : components_of(path)) {
    platform::FolderLevel level;
    level.path = levels.empty() ? component : levels.back().path + sep + component;
    level.creatable = !is_drive(level.path) && !is_server_or_share(level.path);
    if (!is_root_marker(level.path)) level.name = std::move(component);
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace

platform::OpenFolder open_folders(const std::string& path) {
  if (path.empty()) return {};
  return platform::open_folder_levels(levels_of(path));
}

bool create_folders(const std::string& path) { return path.empty() || open_folders(path).sound(); }

}  // namespace orvik
