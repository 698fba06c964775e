// The user's name as the trace files record it.
#pragma once

#include <string>

namespace orvik {

// The name of the account the program runs as; when that cannot be had,
// the environment's "USER", then "USERNAME"; else empty.
std::string CurrentUserName();

// The same choice for an account name already asked for.
std::string user_name_or_environment(const std::string& account);

}  // namespace orvik
