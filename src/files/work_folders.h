// Where the program keeps its files: a working folder named after the
// program below the temporary folder, "<temp>/Varnik.tmp/<title>/", and
// below that a folder for today, "%Y%m%d". Each path ends with a separator.
#pragma once

#include <string>

namespace orvik {

// The program's file name as its version resource records it
// ("OriginalFilename"), else its actual file name. Computed on the first
// call and kept for the rest of the process.
std::string recorded_name();

// Named after the recorded name when the program file has been copied
// under another name (a difference in letter case only keeps the actual
// name); the date when there is no name at all.
std::string program_work_folder();

// program_work_folder, created; when that fails, the same names below the
// folder all users share ("<shared>/<user>/Temp/Temp/Varnik.tmp/<title>/"), not
// created here.
std::string working_folder();

// Today's folder below the working folder, created; the working folder
// itself when that fails.
std::string dated_folder();

}  // namespace orvik
