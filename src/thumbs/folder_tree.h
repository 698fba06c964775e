// Creating a cache folder together with every missing folder above it.
#pragma once

#include <string>

namespace orvik {

// Walks the chain of the folder's ancestors from the top, character by
// character (a Shift-JIS trail byte 0x5C is not a separator): drives and
// the server and share of a network path are left alone, missing levels
// are created private to the user, and existing ones must be fit for the
// user's own files (see platform::folder_trusted). A level that cannot be
// created or may not be used is traced (ReportUncreatableFolder) and
// answers false, leaving the deeper levels alone.
bool CreateFolderTree(const std::string& path);

}  // namespace orvik
