/*
 * Reads an icon's bitmaps through GetIconInfo and makes premultiplied pixels by one of three
 * routes: from the two halves of a monochrome mask, from a colour bitmap with alpha, or from a
 * colour bitmap cut out by its mask. GetIconInfo makes new bitmaps for the caller to delete, so
 * icon_bitmaps hands them to owners at once.
 */
#include "platform/win32/icon_pixels.h"

#include <algorithm>

namespace orvik::platform::win32 {
namespace {

constexpr std::uint32_t kAlphaMask = 0xFF000000;
// GetDIBits reads a set mask bit as white.
constexpr std::uint32_t kWhite = 0x00FFFFFF;

std::uint32_t premultiplied(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  // Adding 127 rounds to the nearest value: 201 at alpha 128 gives (25728 + 127) / 255 = 101,
  // where plain division gives 100.
  const auto scaled = [&](int shift) { return ((((pixel >> shift) & 0xFF) * alpha + 127) / 255) << shift; };
  return (alpha << 24) | scaled(16) | scaled(8) | scaled(0);
}

bool mask_set(std::uint32_t pixel) { return (pixel & kWhite) != 0; }

}  // namespace

std::optional<IconBitmaps> icon_bitmaps(HICON icon) {
  ICONINFO info = {};
  if (icon == nullptr || !::GetIconInfo(icon, &info)) return std::nullopt;
  return IconBitmaps{GdiObject(info.hbmColor), GdiObject(info.hbmMask)};
}

Size icon_colour_size(HICON icon) {
  const std::optional<IconBitmaps> bitmaps = icon_bitmaps(icon);
  BITMAP colour = {};
  if (!bitmaps || bitmaps->colour.get() == nullptr ||
      ::GetObjectA(bitmaps->colour.get(), sizeof colour, &colour) != sizeof colour)
    return {0, 0};
  return {colour.bmWidth, colour.bmHeight};
}

std::optional<BitmapPixels> premultiplied_icon_pixels(HICON icon) {
  const std::optional<IconBitmaps> bitmaps = icon_bitmaps(icon);
  if (!bitmaps) return std::nullopt;
  std::optional<BitmapPixels> mask = read_bitmap_pixels(static_cast<HBITMAP>(bitmaps->mask.get()));
  if (bitmaps->colour.get() == nullptr) {
    if (!mask || mask->size.height < 2) return std::nullopt;
    // A 32 by 64 mask gives a 32 by 32 picture: count is 1024, so pixel i has its AND bit at i and
    // its XOR bit at 1024 + i.
    const Size size{mask->size.width, mask->size.height / 2};
    const std::size_t count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    BitmapPixels picture{size, std::vector<std::uint32_t>(count)};
    for (std::size_t i = 0; i < count; ++i)
      picture.pixels[i] = mask_set(mask->pixels[i]) ? 0 : kAlphaMask | (mask->pixels[count + i] & kWhite);
    return picture;
  }
  std::optional<BitmapPixels> picture = read_bitmap_pixels(static_cast<HBITMAP>(bitmaps->colour.get()));
  if (!picture) return std::nullopt;
  const bool has_alpha = std::any_of(picture->pixels.begin(), picture->pixels.end(),
                                     [](std::uint32_t pixel) { return (pixel & kAlphaMask) != 0; });
  if (has_alpha) {
    std::transform(picture->pixels.begin(), picture->pixels.end(), picture->pixels.begin(), premultiplied);
    return picture;
  }
  // Equal widths let the index i name the same pixel in both bitmaps; extra mask rows below are
  // ignored.
  if (!mask || mask->size.width != picture->size.width || mask->size.height < picture->size.height) return std::nullopt;
  // No scaling is needed here: an opaque pixel's colours stay as they are.
  for (std::size_t i = 0; i < picture->pixels.size(); ++i)
    picture->pixels[i] = mask_set(mask->pixels[i]) ? 0 : kAlphaMask | picture->pixels[i];
  return picture;
}

}  // namespace orvik::platform::win32
