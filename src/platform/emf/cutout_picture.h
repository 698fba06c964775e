// A picture with transparent parts in the one form that every EMF reader
// draws alike: a clip path around its opaque pixels and one opaque bitmap
// inside it. Readers part ways over AlphaBlend (Inkscape leaves it out) and
// over a bitmap's alpha byte (GDI and Inkscape ignore it), but all of them
// clip. A pixel at least half opaque counts as opaque, so soft edges become
// hard ones.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/geometry.h"

namespace orvik::platform::emf {

struct CutoutPicture {
  Size size;
  // A 24-bit bottom-up DIB (BITMAPINFOHEADER and rows) of the straight
  // colours; a transparent pixel takes the colour of the nearest opaque one
  // in its row, so that a reader that smooths while stretching draws no
  // dark fringe inside the clip.
  std::vector<std::uint8_t> info;
  std::vector<std::uint8_t> bits;
  // The opaque pixels, as disjoint rectangles in picture pixels counted
  // from the top; rows with the same runs share one rectangle.
  std::vector<Rect> opaque;
};

// `pixels` are premultiplied 0xAARRGGBB values, top-down rows of
// size.width. Empty when the size is not positive or the pixels are short.
CutoutPicture make_cutout(std::span<const std::uint32_t> pixels, Size size);

// The opaque rectangles of a picture of `size` stretched onto `dest`: a
// pixel edge k lands where StretchDIBits puts it, dest's edge plus
// k × dest's width / size's width, rounded down.
std::vector<Rect> placed_areas(const CutoutPicture& picture, const Rect& dest);

}  // namespace orvik::platform::emf
