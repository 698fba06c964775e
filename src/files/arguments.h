// The process's command-line arguments, recorded once.
#pragma once

#include "files/file_list.h"

namespace orvik {

// A copy of the argument cache; element 0 is the program path as started.
// The cache is filled on the first call that finds the run time's arguments
// and lives until process exit.
FileList get_arv();

}  // namespace orvik
