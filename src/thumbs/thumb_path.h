// Where an item's thumbnail metafile is, or is to be written.
#pragma once

#include <string>

namespace orvik {

// For an item that exists: its cached thumbnail unless the item changed
// after it was made, else a metafile beside it named after the whole item
// ("a.txt.emf"), else one named after its title ("a.emf"), else the cache
// name, which may not exist yet. For an item
// that does not exist: its title with ".emf" in today's working folder.
// Never empty.
std::string ThumbPathFor(const std::string& path);

}  // namespace orvik
