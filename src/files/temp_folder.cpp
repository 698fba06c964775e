#include "files/temp_folder.h"

#include <initializer_list>

#include "files/folder_creation.h"
#include "files/letter_case.h"
#include "files/path_primitives.h"
#include "files/system_folders.h"
#include "platform/locations.h"
#include "platform/separator.h"
#include "platform/system_folder_rule.h"
#include "platform/user_account.h"

namespace orvik {
namespace {

const char kSep = platform::kPathSeparator;

bool inside_system_folder(const std::string& path) {
  if (!platform::kWindowsNamesTheSystemFolder) return false;
  const std::string word = "Windows";
  return path.find(word) != npos || to_lower(path).find(to_lower(word)) != npos;
}

std::string first_set(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    std::string value = env_value(name);
    if (!value.empty()) return value;
  }
  return {};
}

// "/tmp/" and the user's name, or the current directory and the name when
// there is no /tmp; created, whatever comes of that.
std::string user_folder() {
  std::string user = first_set({"USER", "USERNAME"});
  if (user.empty()) user = "___";
  const std::string base = folder_exists("/tmp") ? std::string("/tmp/") : current_dir();
  const std::string folder = append_sep(base, kSep) + user;
  create_folders(folder);
  return folder;
}

// The user's own name below the shared folder: the account's, else the
// environment's. What the first user made there would keep the others out.
std::string user_below_shared_folder() {
  std::string user = platform::account_user_name();
  if (user.empty()) user = first_set({"USER", "USERNAME"});
  return user.empty() ? "___" : user;
}

}  // namespace

std::string shared_temp_folder() {
  const std::string user = append_sep(special_folder(kCommonDocuments), kSep) + user_below_shared_folder();
  return append_sep(append_sep(user, kSep) + "Temp", kSep) + "Temp";
}

std::string temp_folder_from(const std::string& queried) {
  std::string t = queried;
  if (inside_system_folder(t)) {
    t = shared_temp_folder();
  }
  if (t.empty()) t = first_set({"TMP", "TMPDIR", "TEMP"});
  if (t.empty()) t = user_folder();
  return t;
}

std::string temp_folder() { return temp_folder_from(long_path(platform::temp_path())); }

}  // namespace orvik
