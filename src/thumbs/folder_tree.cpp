#include "thumbs/folder_tree.h"

#include <algorithm>
#include <vector>

#include "files/file_list.h"
#include "files/path_primitives.h"
#include "platform/folder_creation.h"
#include "thumbs/cache_status.h"
#include "thumbs/folder_failure_report.h"

namespace orvik {
namespace {

// The path and then each of its ancestors, deepest first, as dir_part
// finds them, up to the lone separator dir_part answers for a name without
// any.
FileList ancestor_chain(const std::string& path) {
  FileList chain{path};
  std::string a = path;
  for (std::size_t i = 0; i < path.size(); ++i) {
    std::string d = dir_part(a);
    if (d.size() == 1 && is_separator(d[0])) break;
    chain.push_back(d);
    a = std::move(d);
  }
  return chain;
}

// `\\server` and `\\server\share` (or the same with slashes): levels only
// the server can make.
bool is_server_or_share(const std::string& level) {
  if (level.size() < 2 || !is_separator(level[0]) || level[1] != level[0]) return false;
  const char sep = level[0];
  const std::size_t share = level.find(sep, 2);
  return share == npos || level.find(sep, share + 1) == npos;
}

// The chain from the top as the walk takes it: each level named by what it
// adds to the one above. The empty top of a rooted path and the empty
// component of a doubled or trailing separator have no name of their own.
std::vector<platform::FolderLevel> levels_from_top(const FileList& chain) {
  std::vector<platform::FolderLevel> levels;
  const std::string* above = nullptr;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const std::string& entry = *it;
    platform::FolderLevel level;
    level.path = CachePlatformPath(entry);
    if (entry != "/") level.name = above == nullptr ? entry : entry.substr(std::min(entry.size(), above->size() + 1));
    level.creatable = last_char(entry) != ':' && !is_server_or_share(entry);
    levels.push_back(std::move(level));
    above = &entry;
  }
  return levels;
}

// The level to name in the trace: the first one the walk should have made
// and did not, else the folder itself (which exists but may not be used).
const std::string& failed_level(const FileList& chain, const std::vector<platform::FolderLevel>& levels) {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::string& entry = chain[chain.size() - 1 - i];
    if (levels[i].name.empty() || !levels[i].creatable) continue;
    if (!PassesFolderTest(strip_last_sep(entry))) return entry;
  }
  return chain.front();
}

}  // namespace

bool CreateFolderTree(const std::string& path) {
  const FileList chain = ancestor_chain(path);
  const std::vector<platform::FolderLevel> levels = levels_from_top(chain);
  if (platform::open_folder_levels(levels).sound()) return true;
  ReportUncreatableFolder(failed_level(chain, levels));
  return false;
}

}  // namespace orvik
