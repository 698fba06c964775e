// What OpenFolder holds on Windows: nothing beyond its path, by which its
// files are opened (the user's temporary folder is the user's alone).
#pragma once

#include "platform/folder_creation.h"

namespace orvik::platform {

struct OpenFolder::Handle {};

}  // namespace orvik::platform
