// What the metafile player draws onto: everything arrives in the target's
// device pixels, already transformed, so a backend only rasterises.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/emf/dib.h"
#include "platform/emf/geometry.h"
#include "platform/emf/resample.h"

namespace orvik::platform::emf {

struct CanvasPen {
  double width = 0;          // device pixels; 0 draws one pixel wide
  Colour colour = 0;
  std::uint32_t style = 0;   // kPenSolid, kPenDash, ...
  std::uint32_t end_cap = 0; // PS_ENDCAP_ bits as GDI stores them
  std::uint32_t join = 0;    // PS_JOIN_ bits
};

// A clipping area: the inside of a path under its fill rule.
struct ClipArea {
  Path path;
  bool winding = true;
};

// A bitmap drawn into the parallelogram origin, x_end, y_end (the device
// images of the destination's top-left, top-right and bottom-left corners).
struct ImageDraw {
  const DibView* dib = nullptr;
  SourceRegion source;
  PointF origin, x_end, y_end;
  Filter filter = Filter::Nearest;
  std::uint32_t rop = kSrcCopy;
  bool blend = false;             // AlphaBlend: premultiplied source over the target
  bool per_pixel_alpha = false;
  std::uint8_t constant_alpha = 255;
};

struct TextDraw {
  std::u16string text;
  PointF origin;                  // device position of the reference point
  std::vector<double> advances;   // device pixels per character, or empty
  std::uint32_t align = 0;        // TA_ bits
  std::u16string face;
  double height = 0;              // device pixels; negative is the character height
  std::int32_t weight = 400;
  bool italic = false, underline = false, strike_out = false;
  double angle = 0;               // degrees, counter-clockwise
  Colour colour = 0;
  bool opaque = false;            // fill the text's box with `background`
  Colour background = 0xFFFFFF;
  bool clipped = false;           // keep inside `box`
  bool fill_box = false;          // ETO_OPAQUE: fill `box` with `background`
  PointF box[4];                  // device corners of the record's rectangle
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  // The clip becomes the intersection of the areas (none: no clipping).
  virtual void set_clip(std::span<const ClipArea> areas) = 0;
  virtual void fill(const Path& path, Colour colour, bool winding) = 0;
  virtual void stroke(const Path& path, const CanvasPen& pen) = 0;
  virtual void image(const ImageDraw& draw) = 0;
  virtual void text(const TextDraw& draw) = 0;
};

}  // namespace orvik::platform::emf
