#include "trace/user_name.h"

#include "files/system_folders.h"
#include "platform/user_account.h"

namespace orvik {

std::string CurrentUserName() { return user_name_or_environment(platform::account_user_name()); }

std::string user_name_or_environment(const std::string& account) {
  if (!account.empty()) return account;
  std::string name = env_value("USER");
  if (name.empty()) name = env_value("USERNAME");
  return name;
}

}  // namespace orvik
