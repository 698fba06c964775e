#include "platform/file_removal.h"

#include <windows.h>

#include "platform/win32/path_shape.h"

namespace orvik::platform {

using win32::is_folder;
using win32::is_link;
using win32::own_attributes;
using win32::shape_of;

EntryKind entry_kind(const std::string& path) {
  const DWORD attributes = own_attributes(shape_of(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) return EntryKind::missing;
  if (is_link(attributes)) return EntryKind::link;
  return is_folder(attributes) ? EntryKind::folder : EntryKind::file;
}

// RemoveDirectoryA refuses a folder with entries. Were a junction swapped in
// after the check, it would remove the junction alone, not its target's
// contents.
bool remove_empty_folder(const std::string& path) {
  const win32::PathShape shape = shape_of(path);
  const DWORD attributes = own_attributes(shape);
  if (attributes == INVALID_FILE_ATTRIBUTES || !is_folder(attributes) || is_link(attributes)) return false;
  return ::RemoveDirectoryA(shape.path.c_str()) != FALSE;
}

// A linked folder is removed as a link with RemoveDirectoryA, which does not
// look into its target; DeleteFileA deletes a file link itself.
bool remove_file(const std::string& path) {
  const win32::PathShape shape = shape_of(path);
  const DWORD attributes = own_attributes(shape);
  if (attributes == INVALID_FILE_ATTRIBUTES || (is_folder(attributes) && !is_link(attributes))) return false;
  const BOOL removed =
      is_folder(attributes) ? ::RemoveDirectoryA(shape.path.c_str()) : ::DeleteFileA(shape.path.c_str());
  return removed != FALSE;
}

}  // namespace orvik::platform
