#include "platform/file_removal.h"

#include <windows.h>

#include <vector>

#include "platform/win32/owned_handle.h"

namespace orvik::platform {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// A path without the separators at its end, and where each folder above its
// last component ends. A drive ("C:") or the server and share of a network
// path are its root, not folders; a Shift-JIS trail byte 0x5C separates
// nothing. Empty when the path cannot name an entry.
struct PathShape {
  std::string path;
  std::vector<std::size_t> folder_ends;
};

PathShape shape_of(const std::string& path) {
  PathShape shape;
  const bool network = path.size() >= 2 && is_separator(path[0]) && is_separator(path[1]);
  int root_separators_left = network ? 4 : 0;  // the pair, then after server and share
  std::size_t trailing_from = std::string::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (::IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(path[i]))) {
      // A lead byte without its trail byte is dropped on the way to UTF-16,
      // and the rest would name the folder above: it names nothing here.
      if (i + 1 == path.size()) return {};
      ++i;
      trailing_from = std::string::npos;
      continue;
    }
    if (!is_separator(path[i])) {
      trailing_from = std::string::npos;
      continue;
    }
    if (trailing_from == std::string::npos) trailing_from = i;
    if (root_separators_left > 0) {
      --root_separators_left;
    } else if (i > 0 && !(i == 2 && path[1] == ':')) {
      shape.folder_ends.push_back(i);
    }
  }
  // The separator of a root ("\\", "C:\\") stays: without it the path
  // would name the current folder.
  if (trailing_from == 0 || (trailing_from == 2 && path[1] == ':')) ++trailing_from;
  shape.path = path.substr(0, trailing_from);
  while (!shape.folder_ends.empty() && shape.folder_ends.back() >= shape.path.size()) shape.folder_ends.pop_back();
  return shape;
}

// Whether a folder above the last component is a junction or a linked
// folder (both are reparse points), through which nothing is touched.
bool runs_through_link(const PathShape& shape) {
  for (const std::size_t end : shape.folder_ends) {
    const DWORD attributes = ::GetFileAttributesA(shape.path.substr(0, end).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return true;
  }
  return false;
}

// The attribute word of the entry itself, or INVALID_FILE_ATTRIBUTES when
// it is missing or reached through a link.
DWORD own_attributes(const PathShape& shape) {
  if (shape.path.empty() || runs_through_link(shape)) return INVALID_FILE_ATTRIBUTES;
  return ::GetFileAttributesA(shape.path.c_str());
}

bool is_link(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
bool is_folder(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// Whether two paths name one file (the same volume and file index).
bool same_file(const std::string& a, const std::string& b) {
  const auto open = [](const std::string& path) {
    return win32::KernelHandle(::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  };
  const win32::KernelHandle first = open(a);
  const win32::KernelHandle second = open(b);
  BY_HANDLE_FILE_INFORMATION one{};
  BY_HANDLE_FILE_INFORMATION two{};
  if (!first.valid() || !second.valid() || !::GetFileInformationByHandle(first.get(), &one) ||
      !::GetFileInformationByHandle(second.get(), &two)) {
    return false;
  }
  return one.dwVolumeSerialNumber == two.dwVolumeSerialNumber && one.nFileIndexHigh == two.nFileIndexHigh &&
         one.nFileIndexLow == two.nFileIndexLow;
}

}  // namespace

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
  const PathShape shape = shape_of(path);
  const DWORD attributes = own_attributes(shape);
  if (attributes == INVALID_FILE_ATTRIBUTES || !is_folder(attributes) || is_link(attributes)) return false;
  return ::RemoveDirectoryA(shape.path.c_str()) != FALSE;
}

// A linked folder is removed as a link with RemoveDirectoryA, which does not
// look into its target; DeleteFileA deletes a file link itself.
bool remove_file(const std::string& path) {
  const PathShape shape = shape_of(path);
  const DWORD attributes = own_attributes(shape);
  if (attributes == INVALID_FILE_ATTRIBUTES || (is_folder(attributes) && !is_link(attributes))) return false;
  const BOOL removed =
      is_folder(attributes) ? ::RemoveDirectoryA(shape.path.c_str()) : ::DeleteFileA(shape.path.c_str());
  return removed != FALSE;
}

bool copy_file(const std::string& source, const std::string& destination) {
  const DWORD attributes = ::GetFileAttributesA(destination.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && is_link(attributes)) return false;
  if (same_file(source, destination)) return false;
  return ::CopyFileA(source.c_str(), destination.c_str(), FALSE) != FALSE;
}

}  // namespace orvik::platform
