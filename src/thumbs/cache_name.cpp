#include "thumbs/cache_name.h"

#include <cstdio>

#include "files/path_primitives.h"
#include "platform/separator.h"
#include "thumbs/cache_folder.h"
#include "thumbs/cache_key.h"
#include "thumbs/cache_status.h"
#include "thumbs/creatable_name.h"
#include "thumbs/item_kind.h"
#include "thumbs/network_drive.h"
#include "thumbs/sweep_registrations.h"

namespace orvik {
namespace {

constexpr const char* kCacheFolder = "Cache.tmp";
constexpr const char* kMetafileRoot = "CachMF";
constexpr const char* kThumbSuffix = ".emf";
constexpr unsigned kSmallestSize = 10;
constexpr unsigned kDefaultSize = 256;

// A fallen-back folder answer has no separator at its end: the name then
// lies directly in the temporary folder, which is the user's and never the
// sweep list's to remove, and neither is the folder above it.
bool is_cache_folder(const std::string& folder) {
  return !folder.empty() && folder.back() == platform::kPathSeparator;
}

// Registers the folder the name lies in, and as many levels above it as
// asked, when the name lies in a cache folder.
void register_folders(const std::string& folder, const std::string& name, int levels_above = 0) {
  if (!is_cache_folder(folder)) return;
  std::string level = dir_part(name);
  cache_registrations().Register(level);
  for (int i = 0; i < levels_above; ++i) {
    level = dir_part(level);
    cache_registrations().Register(level);
  }
}

std::string size_text(unsigned size) {
  // As a signed number, the way the name has always been written.
  char text[16];
  std::snprintf(text, sizeof text, "%05d", static_cast<int>(size > kSmallestSize ? size : kDefaultSize));
  return text;
}

std::string safe_key(const std::string& key) { return SafeFileName(MapNetworkDrive(key)); }

std::string picture_name(const std::string& path, const std::string& ext, const std::string& key, unsigned size) {
  const std::string size_folder = size_text(size);
  const std::string folder = CacheFolder(kCacheFolder, kMetafileRoot, "DIB", ext, size_folder);
  const std::string current = CreatableName(folder + safe_key(key) + kThumbSuffix);
  register_folders(folder, current, 1);
  if (PassesExistsTest(current)) return current;
  const std::string older_folder = CacheFolder(kCacheFolder, kMetafileRoot, "DIB", size_folder, "");
  const std::string older = older_folder + safe_key(path) + kThumbSuffix;
  register_folders(older_folder, older);
  return PassesExistsTest(older) ? older : current;
}

std::string kind_name(const char* kind, const std::string& ext, const std::string& key, const char* suffix) {
  const std::string folder = CacheFolder(kCacheFolder, kMetafileRoot, kind, ext, "");
  const std::string name = CreatableName(folder + safe_key(key) + suffix);
  register_folders(folder, name);
  return name;
}

}  // namespace

std::string CacheNameFor(const std::string& path, unsigned size) {
  cache_registrations();
  const std::string own_ext = ExtensionOf(path);
  const std::string ext = own_ext == "???" ? "___" : own_ext;
  const std::string upper_ext = UpperCased(ext);
  const std::string key = ShortKey(path);
  // The kind goes by the item's own extension, as IsImageType and
  // IsMetafileType take it.
  if (IsImageExtension(own_ext)) return picture_name(path, upper_ext, key, size);
  if (IsMetafileExtension(own_ext)) return kind_name("_MF", upper_ext, key, "");
  return kind_name("Other", upper_ext, key, kThumbSuffix);
}

}  // namespace orvik
