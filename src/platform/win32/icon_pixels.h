// What an icon is made of, read out of GDI: its bitmaps, the size of its
// colour bitmap, and its picture as premultiplied 32-bit pixels for
// AlphaBlend.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/geometry.h"
#include "platform/win32/bitmap_pixels.h"
#include "platform/win32/gdi_object.h"

namespace orvik::platform::win32 {

// The colour and mask bitmaps that GetIconInfo hands out; both deleted with
// the object. A monochrome icon has no colour bitmap, and its mask holds
// the AND mask above the XOR mask.
struct IconBitmaps {
  GdiObject colour;
  GdiObject mask;
};
std::optional<IconBitmaps> icon_bitmaps(HICON icon);

// {0, 0} when the icon has no colour bitmap or GDI cannot tell.
Size icon_colour_size(HICON icon);

// The icon as premultiplied BGRA: its own alpha when its colour bitmap has
// any, else opaque where the AND mask is clear and transparent where it is
// set (a monochrome icon's colours then come from its XOR mask).
std::optional<BitmapPixels> premultiplied_icon_pixels(HICON icon);

}  // namespace orvik::platform::win32
