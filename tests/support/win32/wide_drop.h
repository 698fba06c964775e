// Drops of wide names, as the shell and Wine's X11 drops deliver them to a
// window: the dropped-files block with its wide flag set.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/global_memory.h"

namespace orvik::testing {

std::wstring wide_from_ansi(const std::string& ansi);

platform::win32::OwnedGlobal wide_drop_block(const std::vector<std::wstring>& names);

}  // namespace orvik::testing
