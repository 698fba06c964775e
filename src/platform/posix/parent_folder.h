// The folder that holds the last component of a path, reached one component
// at a time with O_NOFOLLOW, and that component's name. Every later check
// and action is made relative to this one open folder, so a link swapped in
// above it afterwards cannot redirect them.
#pragma once

#include <optional>
#include <string>

#include "platform/posix/descriptor.h"

namespace orvik::platform::posix {

struct ParentFolder {
  Descriptor folder;  // opened with O_PATH: for the *at calls only
  std::string name;
};

// Nothing when a folder on the way is missing, is not a folder or is a link,
// and for a path without components.
std::optional<ParentFolder> open_parent_folder(const std::string& path);

}  // namespace orvik::platform::posix
