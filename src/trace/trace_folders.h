// Where the trace files lie: "<temp>/Varnik.tmp/_trace_/MB/", one file per
// hour of local time named "%m%d_%H.txt".
#pragma once

#include <string>

namespace orvik {

inline constexpr const char* kTraceFolderName = "_trace_";
inline constexpr const char* kTraceSubfolderName = "MB";
inline constexpr const char* kTraceFilePattern = "%m%d_%H";
inline constexpr const char* kTraceFileExtension = ".txt";

// "<temp>/Varnik.tmp/<name>", created with any missing folder above it;
// without a trailing separator.
std::string WorkSubfolder(const std::string& name);

// The same path, not created.
std::string WorkSubfolderPath(const std::string& name);

}  // namespace orvik
