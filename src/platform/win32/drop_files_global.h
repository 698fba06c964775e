// The dropped-files block in global memory, as a drag offers it and as a
// drop (a drop handle, or a data object's CF_HDROP medium) delivers it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/global_memory.h"
#include "platform/winres/drop_files_block.h"

namespace orvik::platform::win32 {

// The ANSI block offering `paths`, movable and zero-filled; empty when there
// are no paths or no memory.
OwnedGlobal MakeDropFilesBlock(const std::vector<std::string>& paths);

// The names in a block of either width; none when it cannot be locked or is
// not a whole block.
std::optional<winres::DropFilesNames> read_drop_files_global(HGLOBAL block);

}  // namespace orvik::platform::win32
