/*
 * Answers whether a path exists or is a folder by asking the platform about its converted form.
 * The status tests share query, which keeps a failed query apart from one that found something
 * other than a folder. In PassesExistsTest and PassesFolderTest a path with two leading
 * backslashes bypasses query and only has to be accessible.
 */
#include "thumbs/cache_status.h"

#include "files/multibyte.h"
#include "files/path_primitives.h"
#include "platform/file_system.h"
#include "platform/separator.h"

namespace orvik {
namespace {

constexpr int kInvalidArgument = 22;  // EINVAL on both run times
constexpr std::uint16_t kModeTypeMask = 0xF000;
constexpr std::uint16_t kModeFolder = 0x4000;

bool starts_with_two_backslashes(const std::string& path) {
  return path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
}

// Whether the status query succeeds, and whether it found a folder.
bool query(const std::string& path, bool& folder) {
  const std::string native = CachePlatformPath(path);
  platform::FileStat status;
  const int error = platform::query_status(native, status);
  if (error == 0) {
    folder = (status.mode & kModeTypeMask) == kModeFolder;
    return true;
  }
  // Only EINVAL earns a second attempt through the fallback; any other error is final. After the
  // fallback the folder answer comes from the file attributes, not from status.
  if (error != kInvalidArgument || !platform::query_status_fallback(native, status)) return false;
  folder = (platform::file_attributes(native) & platform::kAttrDirectory) != 0;
  return true;
}

}  // namespace

std::string CachePlatformPath(const std::string& path) {
  // Most paths hold no other separator at all.
  const char foreign = platform::kPathSeparator == '/' ? '\\' : '/';
  // A trail byte equal to the foreign separator also gets past this test; the loop then steps over
  // it with its character.
  if (path.find(foreign) == std::string::npos) return path;
  std::string native = path;
  for (std::size_t i = 0; i < native.size(); i += char_length(native, i)) {
    if (is_separator(native[i])) native[i] = platform::kPathSeparator;
  }
  return native;
}

bool PassesExistsTest(const std::string& path) {
  // Tested on the path as given, because conversion to '/' would remove the leading backslashes.
  if (starts_with_two_backslashes(path)) return platform::path_accessible(CachePlatformPath(path));
  bool folder = false;
  return query(path, folder);
}

bool StatusSaysFolder(const std::string& path) {
  bool folder = false;
  return query(path, folder) && folder;
}

bool PassesFolderTest(const std::string& path) {
  if (starts_with_two_backslashes(path)) return platform::path_accessible(CachePlatformPath(path));
  return StatusSaysFolder(path);
}

}  // namespace orvik
