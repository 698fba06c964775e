/*
 * Turns a path into the full paths of a folder's entries: list_folder settles which folder is
 * meant, then enumerate_folder walks it and marks subfolders with a trailing separator.
 */
#include "files/folder_listing.h"

#include "files/file_status.h"
#include "files/path_primitives.h"
#include "platform/separator.h"

namespace orvik {

std::string FolderFinder::GetFilePath() const {
  std::string path = GetRoot();
  if (!is_separator(last_char(path))) path += separator();
  return path + GetFileName();
}

FileList list_folder(const std::string& path) {
  std::string folder = strip_last_sep(path);
  if (folder.empty() || !path_exists(folder.c_str())) return {};
  if (!FileStatus(folder.c_str()).is_dir()) folder = dir_part(folder);
  return enumerate_folder(folder);
}

FileList list_folder(const char* path) { return list_folder(path == nullptr ? std::string() : std::string(path)); }

FileList enumerate_folder(const std::string& folder) {
  const char sep = platform::kPathSeparator;
  const std::string prefix = append_sep(folder, sep);
  FileList entries;
  FolderFinder finder;
  bool more = finder.FindFile(prefix + "*.*");
  while (more) {
    // FindNextFile makes an entry current and tells whether another follows, so it runs before the
    // name is read, and the last entry is still handled after it returned false.
    more = finder.FindNextFile();
    if (finder.IsDots()) continue;
    std::string name = finder.GetFileName();
    if (finder.MatchesMask(platform::kAttrDirectory)) name = append_sep(name, sep);
    entries.push_back(prefix + name);
  }
  finder.Close();
  return entries;
}

}  // namespace orvik
