// The folders of the thumbnail cache below the user's temporary folder.
#pragma once

#include <string>

namespace orvik {

// The user's temporary folder in its long form, ending with a separator
// (the short form when the long one cannot be had). Where the platform has
// no temporary folder of its own, the working folders' stand-in.
std::string LongTempFolder();

// LongTempFolder followed directly by c1, then each non-empty one of c2 to
// c5 after a separator: created when missing, answered with a trailing
// separator. When it cannot be created (or may not be used), the temporary
// folder followed by c1 and no separator, so that a name appended to it
// lands directly in the temporary folder.
std::string CacheFolder(const std::string& c1, const std::string& c2, const std::string& c3, const std::string& c4,
                        const std::string& c5);

}  // namespace orvik
