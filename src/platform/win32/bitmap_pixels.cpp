#include "platform/win32/bitmap_pixels.h"

#include <cstring>

#include "platform/win32/gdi_handles.h"

namespace orvik::platform::win32 {
namespace {

BITMAPINFOHEADER top_down_32bit_header(Size size) {
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = size.width;
  header.biHeight = -size.height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  return header;
}

}  // namespace

std::optional<BitmapPixels> read_bitmap_pixels(HBITMAP bitmap) {
  BITMAP described = {};
  if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof described, &described) != sizeof described) return std::nullopt;
  if (described.bmWidth <= 0 || described.bmHeight <= 0) return std::nullopt;
  BitmapPixels read{{described.bmWidth, described.bmHeight}, {}};
  read.pixels.resize(static_cast<std::size_t>(described.bmWidth) * static_cast<std::size_t>(described.bmHeight));
  BITMAPINFO info = {};
  info.bmiHeader = top_down_32bit_header(read.size);
  const ClientDC screen(nullptr);
  const int rows = ::GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(described.bmHeight), read.pixels.data(),
                               &info, DIB_RGB_COLORS);
  if (rows != described.bmHeight) return std::nullopt;
  return read;
}

std::vector<std::uint8_t> top_down_32bit_info(Size size) {
  const BITMAPINFOHEADER header = top_down_32bit_header(size);
  std::vector<std::uint8_t> info(sizeof header);
  std::memcpy(info.data(), &header, sizeof header);
  return info;
}

}  // namespace orvik::platform::win32
