// The desktop's picture of an item: its thumbnail image when the desktop
// can make one, else its icon. Windows asks the shell (IExtractImage,
// SHGetFileInfoA); Linux asks the freedesktop thumbnail cache, Qt's image
// readers, the desktop's thumbnailers and the icon theme. Fitting the
// picture into a box is the program's own arithmetic, not the backend's.
#pragma once

#include <memory>
#include <string>

#include "platform/drawing.h"
#include "platform/geometry.h"

namespace orvik::platform {

// The thumbnail image of the item at `path` (a file or folder path in the
// active code page), at or near `request` pixels, as a top-down or
// bottom-up 32-bit DIB section; null when the desktop has none. The
// Windows shell tries the requested size first and then a ladder of square
// sizes from 512 down to 32.
std::unique_ptr<DibSection> extract_shell_thumbnail(const std::string& path, Size request);

// An item's icon, owned; released at destruction.
class ShellIcon {
 public:
  virtual ~ShellIcon() = default;
  ShellIcon(const ShellIcon&) = delete;
  ShellIcon& operator=(const ShellIcon&) = delete;
  ShellIcon(ShellIcon&&) = delete;
  ShellIcon& operator=(ShellIcon&&) = delete;

  // The size of the icon's colour bitmap; {0, 0} when it has none.
  virtual Size colour_size() const = 0;
  // Draws the icon into `dest` of `dc`, stretched to it; an empty `dest`
  // size means the icon's own size at dest's top left. Transparent parts
  // leave what is below them. True when the platform drew it.
  virtual bool draw(DrawingContext& dc, const Rect& dest) = 0;

 protected:
  ShellIcon() = default;
};

// The icon the desktop shows for the item at `path`, as large as the
// desktop has it; null when there is none.
std::unique_ptr<ShellIcon> shell_icon(const std::string& path);

}  // namespace orvik::platform
