// What OpenFolder holds on Linux: the reached folder's descriptor, opened
// with O_PATH, relative to which its files are opened.
#pragma once

#include "platform/folder_creation.h"
#include "platform/posix/descriptor.h"

namespace orvik::platform {

struct OpenFolder::Handle {
  posix::Descriptor fd;
};

}  // namespace orvik::platform
