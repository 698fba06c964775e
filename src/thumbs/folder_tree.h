// Creating a cache folder together with every missing folder above it.
#pragma once

#include <string>

namespace orvik {

// Walks the chain of the folder's ancestors from the top, character by
// character (a Shift-JIS trail byte 0x5C is not a separator), through the
// checked walk of platform::open_folder_levels: drives and the server and
// share of a network path are never made, missing levels are made private
// to the user, and the folder must be sound at the end (nobody else can
// have put it or a level above it in the way). When that fails, the first
// level that is still missing (else the folder itself) is traced
// (ReportUncreatableFolder) and the answer is false.
bool CreateFolderTree(const std::string& path);

}  // namespace orvik
