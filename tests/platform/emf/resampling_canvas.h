// A canvas for the fuzz targets of the players: it resamples every bitmap
// it is given into a small target, so that the reading of DIB rows is
// exercised under the sanitizers as the Qt canvas would exercise it, and
// traps on a path whose operations name points it lacks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/emf/canvas.h"
#include "platform/emf/resample.h"

namespace orvik::fuzzing {

using namespace orvik::platform::emf;

class ResamplingCanvas final : public Canvas {
 public:
  void set_clip(std::span<const ClipArea>) override {}
  void fill(const Path& path, orvik::platform::Colour, bool) override { touch(path); }
  void stroke(const Path& path, const CanvasPen&) override { touch(path); }
  void image(const ImageDraw& draw) override {
    if (draw.dib == nullptr) return;
    std::uint32_t pixels[8 * 8];
    resample(*draw.dib, draw.source, 8, 8, {0, 0, 8, 8}, draw.filter, draw.per_pixel_alpha, pixels, 8);
  }
  void text(const TextDraw& draw) override { sum += draw.text.size() + draw.advances.size(); }

  std::size_t sum = 0;

 private:
  // Every point a path refers to must exist.
  void touch(const Path& path) {
    std::size_t needed = 0;
    for (Path::Op op : path.ops()) needed += op == Path::Op::Cubic ? 3 : op == Path::Op::Close ? 0 : 1;
    if (needed != path.points().size()) __builtin_trap();
    sum += needed;
  }
};

}  // namespace orvik::fuzzing
