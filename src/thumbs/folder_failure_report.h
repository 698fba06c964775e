// The trace entry for a cache folder that cannot be created or may not be
// used: "フォルダが作成できません" followed directly by the folder's path,
// written under a trace lock. Code running inside a library ("dll") takes
// the lock but writes nothing.
#pragma once

#include <string>

namespace orvik {

void ReportUncreatableFolder(const std::string& folder);

}  // namespace orvik
