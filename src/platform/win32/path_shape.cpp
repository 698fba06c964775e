#include "platform/win32/path_shape.h"

namespace orvik::platform::win32 {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool runs_through_link(const PathShape& shape) {
  for (const std::size_t end : shape.folder_ends) {
    const DWORD attributes = ::GetFileAttributesA(shape.path.substr(0, end).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && is_link(attributes)) return true;
  }
  return false;
}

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

DWORD own_attributes(const PathShape& shape) {
  if (shape.path.empty() || runs_through_link(shape)) return INVALID_FILE_ATTRIBUTES;
  return ::GetFileAttributesA(shape.path.c_str());
}

}  // namespace orvik::platform::win32
