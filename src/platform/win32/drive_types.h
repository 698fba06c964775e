// GetDriveTypeA with its answers kept for a few seconds. Wine takes about
// 0.4 ms per call, more than the row work it serves: every thumbnail lookup
// and every root check asks the type of the row's drive.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace orvik::platform::win32 {

// The type of a drive ("Z:") or root ("C:\"), as GetDriveTypeA answered it
// at most five seconds ago: long enough for a pass over a folder, short
// enough that a letter mapped anew is soon seen as what it now is.
UINT kept_drive_type(const std::string& root);

// Whether a root is a fixed or RAM drive. Network shares are never asked
// about, and a drive whose type does not come within a quarter of a second
// counts as not local for as long as a type is kept: GetDriveTypeA may wait
// for the server of a mapped drive, so the question is asked on a probe
// thread.
bool drive_is_local(const std::string& root);

// Replaces GetDriveTypeA for both; an empty function brings it back.
void SetDriveTypeQueryForTests(std::function<UINT(const std::string& root)> query);

}  // namespace orvik::platform::win32
