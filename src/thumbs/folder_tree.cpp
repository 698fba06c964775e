#include "thumbs/folder_tree.h"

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

bool refuse(const std::string& level) {
  ReportUncreatableFolder(level);
  return false;
}

}  // namespace

bool CreateFolderTree(const std::string& path) {
  const FileList chain = ancestor_chain(path);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const std::string& level = *it;
    if (level.empty() || level == "/") continue;
    if (PassesFolderTest(strip_last_sep(level))) {
      if (!platform::folder_trusted(CachePlatformPath(strip_last_sep(level)))) return refuse(level);
      continue;
    }
    if (last_char(level) == ':') continue;
    if (is_server_or_share(level)) continue;
    if (!platform::make_folder(CachePlatformPath(level))) return refuse(level);
  }
  return true;
}

}  // namespace orvik
