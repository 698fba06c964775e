// Making a folder path level by level, private to the user, and holding on
// to the folder it reaches, so that files made in it later land in that very
// folder whatever happens to the path meanwhile.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace orvik::platform {

// One level of a folder path, from the top.
struct FolderLevel {
  std::string path;  // the path down to and with this level, in native form
  std::string name;  // its own component; empty for the leading empty components of a rooted or network path
  bool creatable = true;  // false for a drive and for a network path's server and share
};

// The folder at the end of a walk. On Linux it holds the folder open.
class OpenFolder {
 public:
  // Reached nothing; sound() is false.
  OpenFolder();
  ~OpenFolder();
  OpenFolder(OpenFolder&& other) noexcept;
  OpenFolder& operator=(OpenFolder&& other) noexcept;
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  // Whether the walk reached the last level and nobody but the user and the
  // system can change what is in it.
  bool sound() const { return handle_ != nullptr; }
  // The last level's path as the walk was given it; empty when not sound.
  const std::string& path() const { return path_; }

  struct Handle;  // the backend's hold on the folder
  const Handle* handle() const { return handle_.get(); }

 private:
  OpenFolder(std::unique_ptr<Handle> handle, std::string path);
  friend OpenFolder open_folder_levels(const std::vector<FolderLevel>& levels);

  std::unique_ptr<Handle> handle_;
  std::string path_;
};

// Walks the levels from the top and creates each missing creatable one,
// private to the user (0700 on Linux whatever the umask); a missing level
// that is not creatable ends the walk. Levels made before a failure stay.
//
// Linux: each level is opened relative to the one above it, never again by
// its path. Below a level that others can write to, or that belongs to
// someone other than the user or root, a level must be the user's own (or
// root's), not writable by others and not a symbolic link, else the walk stops there and
// nothing is made or used below it. Elsewhere links are followed, since only
// the user or the system can have put them there.
// Windows: the user's temporary folder is private to the user, and new
// folders inherit its access list; the walk checks that each level exists.
OpenFolder open_folder_levels(const std::vector<FolderLevel>& levels);

}  // namespace orvik::platform
