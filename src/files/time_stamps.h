// The current local time as text, for date-named folders, file names and
// log lines ("%Y%m%d", "%H%M%S", "%Y/%m/%d %H:%M:%S", "%m%d_%H").
#pragma once

#include <ctime>
#include <string>

namespace orvik {

// At most 254 characters: longer output, an empty result and a time without
// a local representation all give the empty string.
std::string format_time(std::time_t time, const char* pattern);
std::string format_now(const char* pattern);

}  // namespace orvik
