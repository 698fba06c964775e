#include "tree/folder_operations.h"

#include "files/folder_creation.h"
#include "files/folder_listing.h"
#include "files/path_primitives.h"
#include "platform/file_copy.h"
#include "platform/separator.h"

namespace orvik {

bool FolderIsEmpty(const std::string& path) {
  const std::string folder = folder_exists(path.c_str()) ? path : dir_part(path);
  FolderFinder finder;
  bool more = finder.FindFile(append_sep(folder, platform::kPathSeparator) + "*.*");
  while (more) {
    more = finder.FindNextFile();
    if (!finder.IsDots()) return false;
  }
  return true;
}

bool CopyIntoFolder(const std::string& source, const std::string& destination) {
  if (!path_exists(source.c_str())) return false;
  const std::string folder = dir_part(destination);
  if (!folder_exists(folder.c_str()) && !create_folders(folder)) return false;
  return platform::copy_file(native_form(source), native_form(destination));
}

}  // namespace orvik
