/*
 * Checks a DIB header with read_dib_layout, has GDI allocate a section for it, and returns the
 * section with its own copy of the first info_size header bytes; a failure on the way gives null.
 */
#include "platform/win32/gdi_dib_section.h"

#include "platform/emf/dib.h"

namespace orvik::platform {

std::unique_ptr<DibSection> create_dib_section(std::span<const std::uint8_t> info) {
  const std::optional<emf::DibLayout> layout = emf::read_dib_layout(info);
  if (!layout) return nullptr;
  void* bits = nullptr;
  win32::GdiObject bitmap(::CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS,
                                             &bits, nullptr, 0));
  if (bitmap.get() == nullptr || bits == nullptr) return nullptr;
  // A top-down DIB's height is negative: -48 is reported as 48.
  const Size size{layout->width, layout->height < 0 ? -layout->height : layout->height};
  return std::make_unique<win32::GdiDibSection>(std::move(bitmap), bits,
                                                std::vector<std::uint8_t>(info.begin(), info.begin() + static_cast<std::ptrdiff_t>(layout->info_size)),
                                                size);
}

}  // namespace orvik::platform
