#include "thumbs/thumb_freshness.h"

#include "files/file_status.h"
#include "files/path_primitives.h"
#include "thumbs/cache_folder.h"

namespace orvik {
namespace {

// Also the start of the names that lie directly in the temporary folder,
// where the cache folders could not be made.
constexpr const char* kCacheFolder = "Cache.tmp";

}  // namespace

bool InOwnCache(const std::string& thumbPath) {
  return thumbPath.starts_with(LongTempFolder() + kCacheFolder);
}

// Every row of a pass asks this, so a thumbnail in the cache is looked at
// once: its status tells both that it is there and how old it is.
bool ThumbnailStands(const std::string& itemPath, const std::string& thumbPath) {
  if (!InOwnCache(thumbPath)) return path_exists(thumbPath.c_str());
  const FileStatus thumb(thumbPath.c_str());
  if (thumb.failed()) return false;
  const FileStatus item(itemPath.c_str());
  if (item.failed()) return true;
  // Whole seconds on both platforms: a change within the second that the
  // thumbnail was made in goes unseen, but a thumbnail never looks older
  // than the item it was just made from.
  return thumb.modify_time() >= item.modify_time();
}

}  // namespace orvik
