// The shell's thumbnail image of an item through IExtractImage, with the
// shell's entry points passed in so that a test double can stand in.
#pragma once

#include <string>

#include "platform/geometry.h"
#include "platform/win32/gdi_object.h"
#include "platform/win32/shell_entry_points.h"

namespace orvik::platform::win32 {

// The sizes tried, largest first, when the asked size yields nothing.
inline constexpr LONG kShellSizeLadder[] = {512, 384, 256, 192, 128, 96, 64, 48, 32};

// The bitmap the extractor made for `path` (active code page; its parts are
// read as CP932, as the shell calls are given them), tried at `request` and
// then down the ladder; empty when the shell has none. Every interface and
// identifier list is released before this returns, the last one obtained
// first.
GdiObject extract_thumbnail_bitmap(ShellEntryPoints& shell, const std::string& path, Size request);

}  // namespace orvik::platform::win32
