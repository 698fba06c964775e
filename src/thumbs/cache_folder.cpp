#include "thumbs/cache_folder.h"

#include <initializer_list>
#include <unordered_set>

#include "files/path_primitives.h"
#include "files/temp_folder.h"
#include "platform/locations.h"
#include "platform/separator.h"
#include "thumbs/cache_status.h"
#include "thumbs/folder_tree.h"

namespace orvik {
namespace {

// Folders whose every level CreateFolderTree has made or checked in this
// process. Their owner keeps them private, so a later call only asks
// whether they still exist.
std::unordered_set<std::string>& checked_folders() {
  static std::unordered_set<std::string> folders;
  return folders;
}

}  // namespace

std::string LongTempFolder() {
  const std::string queried = platform::temp_path();
  if (queried.empty()) return append_sep(temp_folder(), platform::kPathSeparator);
  const std::string long_form = platform::long_path_name(queried);
  return long_form.empty() ? queried : long_form;
}

std::string CacheFolder(const std::string& c1, const std::string& c2, const std::string& c3, const std::string& c4,
                        const std::string& c5) {
  const std::string base = LongTempFolder();
  std::string s = base + c1;
  for (const std::string* component : {&c2, &c3, &c4, &c5}) {
    if (!component->empty()) s += platform::kPathSeparator + *component;
  }
  if (StatusSaysFolder(s) && checked_folders().count(s) != 0) return s + platform::kPathSeparator;
  if (CreateFolderTree(s)) {
    checked_folders().insert(s);
    return s + platform::kPathSeparator;
  }
  return base + c1;
}

}  // namespace orvik
