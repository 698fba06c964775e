// The current local time as text, for date-named folders, file names and
// log lines ("%Y%m%d", "%H%M%S", "%Y/%m/%d %H:%M:%S", "%m%d_%H").
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace orvik {

// At most 254 characters: longer output, an empty result and a time without
// a local representation all give the empty string.
std::string format_time(std::time_t time, const char* pattern);
std::string format_now(const char* pattern);

// The calendar time in seconds (std::time), unless a test chose another.
std::time_t current_time();
// Replaces the calendar clock for this process, so that hour changes and
// file ages can be checked without waiting; an empty function brings the
// real one back.
void set_current_time_for_tests(std::function<std::time_t()> now);

}  // namespace orvik
