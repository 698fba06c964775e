// Plays a WMF file held in memory onto a canvas, as a program shows one:
// the picture's frame (the placeable header's box, else the window the
// records set first) is mapped onto a rectangle of the canvas's pixels,
// and viewport records count in those pixels. Reading stops at the first
// malformed record (what was drawn up to it stays); records of kinds we do
// not draw are passed over.
#pragma once

#include <cstdint>
#include <span>

#include "platform/emf/player.h"

namespace orvik::platform::emf {

// header_ok is false also for a file whose frame has no size: there is
// nothing to map onto the target.
PlayOutcome play_wmf(std::span<const std::uint8_t> file, Canvas& canvas, const Rect& target);

}  // namespace orvik::platform::emf
