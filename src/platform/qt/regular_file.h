// Opening an item's file for reading without ever blocking: a FIFO or a
// device named like a picture is refused, checked on what was opened.
#pragma once

#include <sys/stat.h>

#include <QFile>

#include <string>

#include "platform/posix/descriptor.h"

namespace orvik::platform::qt {

// The descriptor outlives the QFile that reads through it.
struct OpenedFile {
  posix::Descriptor descriptor;
  QFile file;
  struct stat status {};
};

// Opens `path` into `opened` when it is a regular, non-empty file.
bool open_regular_file(const std::string& path, OpenedFile& opened);

}  // namespace orvik::platform::qt
