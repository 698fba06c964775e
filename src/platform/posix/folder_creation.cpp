#include "platform/folder_creation.h"

#include <sys/stat.h>
#include <unistd.h>

namespace orvik::platform {
namespace {

constexpr mode_t kPrivate = 0700;

std::string parent_of(const std::string& path) {
  const std::size_t end = path.find_last_not_of('/');
  if (end == std::string::npos) return "/";
  const std::size_t slash = path.rfind('/', end);
  if (slash == std::string::npos) return ".";
  const std::size_t kept = path.find_last_not_of('/', slash);
  return kept == std::string::npos ? "/" : path.substr(0, kept + 1);
}

bool owned_folder(const struct stat& st) { return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid(); }

// Others may put things in the folder: everyone may write there, or a group
// the user does not lead.
bool writable_by_others(const struct stat& st) {
  return (st.st_mode & S_IWOTH) != 0 || ((st.st_mode & S_IWGRP) != 0 && st.st_gid != ::getegid());
}

}  // namespace

bool make_folder(const std::string& path) {
  if (::mkdir(path.c_str(), kPrivate) != 0) return false;
  // The umask can only have taken bits away; give the owner all three back.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !owned_folder(st)) return false;
  return (st.st_mode & 07777) == kPrivate || ::chmod(path.c_str(), kPrivate) == 0;
}

bool folder_trusted(const std::string& path) {
  struct stat parent {};
  if (::stat(parent_of(path).c_str(), &parent) != 0) return false;
  if (!writable_by_others(parent)) return true;
  struct stat own {};
  return ::lstat(path.c_str(), &own) == 0 && owned_folder(own);
}

}  // namespace orvik::platform
