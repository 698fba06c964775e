#include "platform/user_account.h"

#include <windows.h>

namespace orvik::platform {

std::string account_user_name() {
  // The longest user name Windows allows (UNLEN) and its terminator.
  char buffer[257] = {};
  DWORD size = sizeof buffer;
  if (!::GetUserNameA(buffer, &size)) return {};
  buffer[sizeof buffer - 1] = '\0';
  return buffer;  // cut at the first zero byte
}

}  // namespace orvik::platform
