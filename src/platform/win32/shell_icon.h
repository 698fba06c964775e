// An item's icon behind the seam, owning its handle. Drawn with DrawIconEx,
// except into a metafile recording: there Wine's DrawIconEx answers TRUE
// but records nothing, so the icon goes in as a clip path around its
// opaque pixels and one opaque bitmap, which GDI, LibreOffice and Inkscape
// all play with the transparent parts left out (on Windows as well).
#pragma once

#include <windows.h>

#include <memory>

#include "platform/shell_picture.h"
#include "platform/win32/owned_icon.h"

namespace orvik::platform::win32 {

class GdiShellIcon final : public ShellIcon {
 public:
  // Takes over `icon`, which must not be null.
  explicit GdiShellIcon(HICON icon) : icon_(icon) {}

  Size colour_size() const override;
  bool draw(DrawingContext& dc, const Rect& dest) override;

 private:
  OwnedIcon icon_;
};

}  // namespace orvik::platform::win32
