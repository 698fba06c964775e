// What OpenFolder holds on Windows: the reached folder's path.
#pragma once

#include <string>

#include "platform/folder_creation.h"

namespace orvik::platform {

struct OpenFolder::Handle {
  std::string path;
};

}  // namespace orvik::platform
