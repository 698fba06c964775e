// Running a helper program that outside files chose (a desktop
// thumbnailer) with nothing between it and us: no shell, no terminal, no
// inherited input or output, and a time limit after which it and whatever
// it started are killed.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace orvik::platform::posix {

// Runs `words[0]`, looked up in PATH, with `words` as its arguments. True
// when it ended by itself within `limit` with exit status 0.
bool run_with_time_limit(const std::vector<std::string>& words, std::chrono::milliseconds limit);

}  // namespace orvik::platform::posix
