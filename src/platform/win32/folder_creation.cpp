#include "platform/folder_creation.h"

#include <windows.h>

#include "platform/file_system.h"
#include "platform/win32/open_folder_handle.h"
#include "platform/win32/private_security.h"

namespace orvik::platform {
namespace {

bool is_network_path(const std::string& path) {
  return path.size() >= 2 && (path[0] == '\\' || path[0] == '/') && path[1] == path[0];
}

// A network path's upper levels can only be asked whether they can be
// reached; anything else must be a folder.
bool level_exists(const std::string& path) {
  if (is_network_path(path)) return path_accessible(path);
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

OpenFolder::OpenFolder() = default;
OpenFolder::OpenFolder(std::unique_ptr<Handle> handle, std::string path)
    : handle_(std::move(handle)), path_(std::move(path)) {}
OpenFolder::~OpenFolder() = default;
OpenFolder::OpenFolder(OpenFolder&& other) noexcept = default;
OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept = default;

OpenFolder open_folder_levels(const std::vector<FolderLevel>& levels) {
  for (const FolderLevel& level : levels) {
    if (level.name.empty() || level_exists(level.path)) continue;
    if (!level.creatable) continue;
    // Private to the user even below a folder that all users share; without
    // the user's identity the folder gets what its parent passes on.
    win32::PrivateSecurity security(win32::PrivateKind::Folder);
    if (::CreateDirectoryA(level.path.c_str(), security.attributes()) == FALSE) return {};
  }
  if (levels.empty() || !level_exists(levels.back().path)) return {};
  return OpenFolder(std::make_unique<OpenFolder::Handle>(), levels.back().path);
}

}  // namespace orvik::platform
