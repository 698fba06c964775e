/*
 * Builds the path of a named folder in the work tree below the temporary folder, with a second
 * entry point that also creates the folder.
 */
#include "trace/trace_folders.h"

#include "files/folder_creation.h"
#include "files/path_primitives.h"
#include "files/temp_folder.h"
#include "platform/separator.h"

namespace orvik {

std::string WorkSubfolderPath(const std::string& name) {
  const char sep = platform::kPathSeparator;
  return append_sep(append_sep(temp_folder(), sep) + "Varnik.tmp", sep) + name;
}

std::string WorkSubfolder(const std::string& name) {
  const std::string folder = WorkSubfolderPath(name);
  create_folders(folder);
  return folder;
}

}  // namespace orvik
