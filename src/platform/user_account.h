// Who runs the program.
#pragma once

#include <string>

namespace orvik::platform {

// The name of the user the process runs as: GetUserNameA on Windows, the
// account of the effective user id on Linux. Empty when it cannot be had.
std::string account_user_name();

}  // namespace orvik::platform
