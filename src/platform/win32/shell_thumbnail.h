// The shell's thumbnail image of an item through IExtractImage, with the
// shell's entry points passed in so that a test double can stand in.
#pragma once

#include <memory>
#include <string>

#include "platform/drawing.h"
#include "platform/geometry.h"
#include "platform/win32/shell_entry_points.h"

namespace orvik::platform::win32 {

// The sizes tried, largest first, when the asked size yields nothing.
inline constexpr LONG kShellSizeLadder[] = {512, 384, 256, 192, 128, 96, 64, 48, 32};

// The picture the extractor made for `path` (active code page; its parts are
// read as CP932, as the shell is given them), tried at `request` and then
// down the ladder, copied into a 32-bit DIB section; null when the shell has
// none. Every interface and identifier list is released before this
// returns, the last one obtained first.
std::unique_ptr<DibSection> extract_thumbnail(ShellEntryPoints& shell, const std::string& path, Size request);

}  // namespace orvik::platform::win32
