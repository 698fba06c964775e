// The deferred pass's rule for one row, which the background work that
// follows the pass applies the same way.
#pragma once

#include <string>

namespace orvik {

// Whether the row is taken on: it has a path, no thumbnail stands for it
// (an empty thumbnail path is missing, an outgrown cache file too), and its
// root answers; tested in this order, the later ones only when needed.
bool RowWantsThumbnail(const std::string& path, const std::string& thumb);

// Files are labelled with their name, folders with their shortened path.
std::string CompletedRowLabel(const std::string& path);

}  // namespace orvik
