// BMP files reduced by our own area-averaging resampler straight from the
// file's rows. Qt's BMP reader cannot decode at a reduced size: it decodes
// the whole picture pixel by pixel and then scales it, which costs several
// times more than the reduction itself.
#pragma once

#include <QImage>
#include <QSize>

#include <optional>

#include "platform/qt/regular_file.h"

namespace orvik::platform::qt {

// Files larger than this are left to Qt, which refuses huge pictures.
inline constexpr long long kMaxBmpFileBytes = 256ll * 1024 * 1024;

// The picture of an opened BMP file fitted into `box` (kept at its own size
// when it is smaller), as opaque RGB32. Nothing when the file is not a BMP,
// is compressed, or has a header beyond the plain one (which may carry an
// alpha mask and a colour space): Qt then reads it from its start.
std::optional<QImage> read_bmp_fitted(OpenedFile& opened, QSize box);

}  // namespace orvik::platform::qt
