// Plays an EMF file held in memory onto a canvas: the picture's frame is
// mapped onto a rectangle of the canvas's device pixels. Reading stops at
// the first malformed record (what was drawn up to it stays); records of
// kinds we do not draw, and EMF+ comments, are passed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/drawing.h"
#include "platform/emf/canvas.h"

namespace orvik::platform::emf {

struct PlayOutcome {
  bool header_ok = false;     // the file starts with a valid header
  bool malformed = false;     // reading stopped at a broken record
  bool reached_eof = false;   // the EOF record was met
  std::size_t records = 0;    // records read, header included
};

PlayOutcome play(std::span<const std::uint8_t> file, Canvas& canvas, const Rect& target);

}  // namespace orvik::platform::emf
