/*
 * Picks an item's metafile path by testing candidates on disk in order of preference and falling
 * back to a name that may have no file yet.
 */
#include "thumbs/thumb_path.h"

#include "files/derived_names.h"
#include "files/path_primitives.h"
#include "files/work_folders.h"
#include "platform/separator.h"
#include "thumbs/cache_name.h"
#include "thumbs/thumb_freshness.h"

namespace orvik {

std::string ThumbPathFor(const std::string& path) {
  if (!path_exists(path.c_str())) {
    return replace_extension(append_sep(dated_folder(), platform::kPathSeparator) + file_part(path), "emf");
  }
  const std::string dotted = path + ".emf";
  const std::string sibling = replace_extension(path, "emf");
  const std::string cached = CacheNameFor(path, 0);
  // A cached thumbnail older than the item counts as missing.
  if (ThumbnailStands(path, cached)) return cached;
  // The fuller name goes first: "a.txt" and "a.doc" would share the sibling "a.emf", but not
  // "a.txt.emf".
  for (const std::string* name : {&dotted, &sibling}) {
    if (path_exists(name->c_str())) return *name;
  }
  return cached;
}

}  // namespace orvik
