// Scheduling old trace files for removal at the end of the process.
#pragma once

#include <string>

#include "files/file_list.h"

namespace orvik {

// The files that PruneOldFiles schedules: the files of the folder that
// `path` names, whose names match its name (the title, "*." and the
// extension: ".txt" gives "*.txt"), that are not read-only and whose last
// change is at least `days` days old. A file whose attributes cannot be
// read is left alone; one whose status cannot be read counts as changed in
// 1970.
FileList FilesToPrune(const std::string& path, int days);

// Schedules FilesToPrune(path, days) with the process-wide removal list,
// created on the first call. True when nothing was scheduled.
bool PruneOldFiles(const char* path, int days);

}  // namespace orvik
