// A decoded QImage as the seam's 32-bit DIB section: bottom-up, as GDI's
// own thumbnails and our recorder's readers expect, with premultiplied
// alpha, which is what AlphaBlend reads.
#pragma once

#include <QImage>

#include <memory>

#include "platform/drawing.h"

namespace orvik::platform::qt {

// Null when the image is empty or the section cannot be made.
std::unique_ptr<DibSection> dib_from_image(const QImage& image);

}  // namespace orvik::platform::qt
