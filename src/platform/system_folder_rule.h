// Whether a temporary folder whose path names "Windows" lies in the system
// folder. Only on Windows does that name mean the system's own folder, which
// all users share; elsewhere it is a name like any other.
#pragma once

namespace orvik::platform {

extern const bool kWindowsNamesTheSystemFolder;

}  // namespace orvik::platform
