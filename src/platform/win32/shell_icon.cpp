#include "platform/win32/shell_icon.h"

#include <shellapi.h>

#include <cstring>

#include "platform/win32/gdi_context.h"
#include "platform/win32/icon_pixels.h"

namespace orvik::platform::win32 {
namespace {

// An empty width or height is the icon's own, as with DrawIconEx.
Rect placed(const Rect& dest, Size icon) {
  return {dest.left, dest.top, dest.left + (dest.width() != 0 ? dest.width() : icon.width),
          dest.top + (dest.height() != 0 ? dest.height() : icon.height)};
}

bool blend_into(GdiContext& target, HICON icon, const Rect& dest) {
  const std::optional<BitmapPixels> picture = premultiplied_icon_pixels(icon);
  if (!picture) return false;
  const std::unique_ptr<DibSection> section = create_dib_section(top_down_32bit_info(picture->size));
  const std::unique_ptr<MemoryContext> source = create_memory_context();
  if (!section || !source) return false;
  std::memcpy(section->bits(), picture->pixels.data(), picture->pixels.size() * sizeof(std::uint32_t));
  const SelectedObject selected(*source, *section);
  return selected.ok() && target.alpha_blend(placed(dest, picture->size), *source,
                                             {0, 0, picture->size.width, picture->size.height}, 255);
}

}  // namespace

Size GdiShellIcon::colour_size() const { return icon_colour_size(icon_.get()); }

bool GdiShellIcon::draw(DrawingContext& dc, const Rect& dest) {
  auto* gdi = dynamic_cast<GdiContext*>(&dc);
  if (gdi == nullptr) return false;
  if (::GetObjectType(gdi->handle()) == OBJ_ENHMETADC) return blend_into(*gdi, icon_.get(), dest);
  return ::DrawIconEx(gdi->handle(), dest.left, dest.top, icon_.get(), dest.width(), dest.height(), 0, nullptr,
                      DI_NORMAL) == TRUE;
}

}  // namespace orvik::platform::win32

namespace orvik::platform {

std::unique_ptr<ShellIcon> shell_icon(const std::string& path) {
  SHFILEINFOA info = {};
  ::SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_ICON);
  if (info.hIcon == nullptr) return nullptr;
  return std::make_unique<win32::GdiShellIcon>(info.hIcon);
}

}  // namespace orvik::platform
