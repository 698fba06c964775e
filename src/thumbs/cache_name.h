// The file name of an item's thumbnail in the cache below the temporary
// folder: "Cache.tmp", "CachMF", then a folder by the item's kind
// ("DIB/<EXT>/<size>" for pictures, "_MF/<EXT>" for metafiles, "Other/<EXT>"
// for anything else) and a file name made of the item's path. The name
// depends on the path alone, so the same item always meets the same file.
#pragma once

#include <string>

namespace orvik {

// Creates the folders the name needs and registers each of them, once per
// process, with the exit sweep list, so that those still empty at a normal
// exit disappear again. A picture (size 10 or less stands for 256) is also
// looked for in the older layout "DIB/<size>", which answers when only it
// exists. Always answers a name.
std::string CacheNameFor(const std::string& path, unsigned size);

}  // namespace orvik
