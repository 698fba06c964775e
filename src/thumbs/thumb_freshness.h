// Whether a thumbnail file still stands for its item. A thumbnail in the
// program's own cache is a copy made from the item once; when the item was
// changed after it was made, it is as good as missing and is made again.
// Metafiles lying beside an item are the user's: they count as they stand
// and are never judged.
#pragma once

#include <string>

namespace orvik {

// Whether the thumbnail lies in the program's own cache tree below the
// temporary folder (the names that CacheNameFor answers).
bool InOwnCache(const std::string& thumbPath);

// False when no file stands at `thumbPath`, or when it is one of our cache
// files and older than the item. An item that cannot be asked about keeps
// the thumbnail it has.
bool ThumbnailStands(const std::string& itemPath, const std::string& thumbPath);

}  // namespace orvik
