// What the filling passes ask of the thumbnail subsystem: the path of an
// item's thumbnail and the rendering of a missing one. Tests replace them
// with slow or counting stand-ins, before any background work starts.
#pragma once

#include <functional>
#include <string>

namespace orvik {

using ThumbPathResolver = std::function<std::string(const std::string& itemPath)>;
using ThumbnailRenderer = std::function<bool(const std::string& itemPath, const std::string& thumbPath)>;

// ThumbPathFor, unless replaced.
std::string ResolveThumbPath(const std::string& itemPath);
// Records the item's picture into `thumbPath`; true when the file stands.
// Safe on any thread: one render of a file at a time, and one that waited
// for another render of the same file keeps what that one made.
bool RenderThumbnailFile(const std::string& itemPath, const std::string& thumbPath);

// Empty functions bring the program's own back.
void SetThumbServicesForTests(ThumbPathResolver resolver, ThumbnailRenderer renderer);

}  // namespace orvik
