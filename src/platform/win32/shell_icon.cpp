#include "platform/win32/shell_icon.h"

#include <shellapi.h>

#include <vector>

#include "platform/emf/cutout_picture.h"
#include "platform/win32/gdi_context.h"
#include "platform/win32/icon_pixels.h"

namespace orvik::platform::win32 {
namespace {

// An empty width or height is the icon's own, as with DrawIconEx.
Rect placed(const Rect& dest, Size icon) {
  return {dest.left, dest.top, dest.left + (dest.width() != 0 ? dest.width() : icon.width),
          dest.top + (dest.height() != 0 ? dest.height() : icon.height)};
}

// A recording gets the icon as a cut-out: a clip path around its opaque
// pixels and one opaque bitmap, which GDI, LibreOffice and Inkscape all
// draw with the transparent parts left out. DrawIconEx into a metafile
// context records nothing under Wine, and Inkscape leaves AlphaBlend out.
bool record_cutout(GdiContext& target, HICON icon, const Rect& dest) {
  const std::optional<BitmapPixels> picture = premultiplied_icon_pixels(icon);
  if (!picture) return false;
  const emf::CutoutPicture cutout = emf::make_cutout(picture->pixels, picture->size);
  if (cutout.info.empty()) return false;
  const Rect place = placed(dest, picture->size);
  const std::vector<Rect> areas = emf::placed_areas(cutout, place);
  if (areas.empty()) return true;
  const HDC dc = target.handle();
  const int saved = ::SaveDC(dc);
  if (saved == 0) return false;
  bool ok = ::BeginPath(dc) != FALSE;
  for (const Rect& a : areas) {
    const POINT corners[] = {{a.right, a.top}, {a.right, a.bottom}, {a.left, a.bottom}};
    ok = ok && ::MoveToEx(dc, a.left, a.top, nullptr) && ::PolylineTo(dc, corners, 3) && ::CloseFigure(dc);
  }
  ok = ok && ::EndPath(dc) && ::SelectClipPath(dc, RGN_AND);
  // Nearest pixels: the clip runs along pixel edges.
  ::SetStretchBltMode(dc, COLORONCOLOR);
  ok = ok && ::StretchDIBits(dc, place.left, place.top, place.width(), place.height(), 0, 0, picture->size.width,
                             picture->size.height, cutout.bits.data(),
                             reinterpret_cast<const BITMAPINFO*>(cutout.info.data()), DIB_RGB_COLORS,
                             SRCCOPY) > 0;  // scan lines drawn; 0 or GDI_ERROR on failure
  ::RestoreDC(dc, saved);
  return ok;
}

}  // namespace

Size GdiShellIcon::colour_size() const { return icon_colour_size(icon_.get()); }

bool GdiShellIcon::draw(DrawingContext& dc, const Rect& dest) {
  auto* gdi = dynamic_cast<GdiContext*>(&dc);
  if (gdi == nullptr) return false;
  if (::GetObjectType(gdi->handle()) == OBJ_ENHMETADC) return record_cutout(*gdi, icon_.get(), dest);
  return ::DrawIconEx(gdi->handle(), dest.left, dest.top, icon_.get(), dest.width(), dest.height(), 0, nullptr,
                      DI_NORMAL) == TRUE;
}

}  // namespace orvik::platform::win32

namespace orvik::platform {

std::unique_ptr<ShellIcon> shell_icon(const std::string& path) {
  // Windows' shell has no icon for a path that is not there; Wine's answers
  // the generic one by the name's extension, at least some of the time.
  if (::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return nullptr;
  SHFILEINFOA info = {};
  ::SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_ICON);
  if (info.hIcon == nullptr) return nullptr;
  return std::make_unique<win32::GdiShellIcon>(info.hIcon);
}

}  // namespace orvik::platform
