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

// The long form is asked of the system once per temporary folder and thread:
// the conversion reads every folder of the path, which under Wine cost three
// quarters of a millisecond, and a pass asks for the cache root several times
// a row. The long form of a folder that exists stays what it is; one that
// could not be converted (not made yet) is asked about again next time.
std::string LongTempFolder() {
  const std::string queried = platform::temp_path();
  if (queried.empty()) return append_sep(temp_folder(), platform::kPathSeparator);
  thread_local std::string converted;
  thread_local std::string converted_long_form;
  if (queried == converted) return converted_long_form;
  const std::string long_form = platform::long_path_name(queried);
  if (long_form.empty()) return queried;
  converted = queried;
  converted_long_form = long_form;
  return long_form;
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
