// Making the thumbnail file of one item: its picture recorded into a
// 512 × 512 box as a whole metafile.
#pragma once

#include <string>

namespace orvik {

inline constexpr int kThumbnailBox = 512;

// Records the picture of `itemPath` into `thumbPath`. A file that stands at
// `thumbPath` counts as a finished thumbnail, so the recording goes to a
// temporary name beside it and is renamed into place only when it is whole
// and holds a picture. When the item is gone or the desktop has no picture
// of it, no file is left, so a later pass tries again. True when the
// thumbnail file stands at `thumbPath`.
bool RenderThumbnail(const std::string& itemPath, const std::string& thumbPath);

// The temporary name that the recording of `thumbPath` is written under.
// It is the same for every render of one target, so a render that was cut
// off leaves at most one file, which the next render replaces.
std::string PartialThumbnailName(const std::string& thumbPath);

}  // namespace orvik
