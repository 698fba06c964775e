// The program's temporary folder: the platform's, unless it lies in the
// Windows system folder (it then moves to the user's folder below the folder
// all users share) or the platform has none (the environment and a folder of the user's name then
// stand in).
#pragma once

#include <string>

namespace orvik {

// Keeps whatever trailing separator the platform gave; callers apply
// append_sep before appending.
std::string temp_folder();

// "<shared>/<user>/Temp/Temp": the user's stand-in below the folder all
// users share (relative when there is no such folder). <user> is the
// account's name, else "USER", else "USERNAME", else "___".
std::string shared_temp_folder();

// The same rules applied to the platform's answer `queried` (in its long
// form; empty when the query failed).
std::string temp_folder_from(const std::string& queried);

}  // namespace orvik
