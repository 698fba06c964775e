/*
 * Looks up the effective user's name in the account database, giving an empty string when the
 * lookup fails.
 */
#include "platform/user_account.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace orvik::platform {

std::string account_user_name() {
  std::vector<char> buffer(1024);
  passwd entry{};
  passwd* found = nullptr;
  int error;
  // ERANGE means the buffer was too small; it grows fourfold from 1024 bytes and stops at 1 MiB.
  while ((error = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < 1024 * 1024) {
    buffer.resize(buffer.size() * 4);
  }
  if (error != 0 || found == nullptr || found->pw_name == nullptr) return {};
  return found->pw_name;
}

}  // namespace orvik::platform
