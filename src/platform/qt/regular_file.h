// Opening an item's file for reading without ever blocking: a FIFO or a
// device named like a picture is refused, checked on what was opened.
#pragma once

#include <sys/stat.h>

#include <QFile>

#include <string>

namespace orvik::platform::qt {

// Opens `path` into `file` when it is a regular, non-empty file; `status`
// is then that file's.
bool open_regular_file(const std::string& path, QFile& file, struct stat& status);

}  // namespace orvik::platform::qt
