// Metafile items (EMF and WMF) have no desktop thumbnailer: our own
// players draw them into a bitmap of the fitted size.
#pragma once

#include <QSize>

#include <memory>
#include <string>

#include "platform/drawing.h"

namespace orvik::platform::qt {

// Null when the item is not a whole, readable EMF or WMF file.
std::unique_ptr<DibSection> play_metafile_fitted(const std::string& path, QSize box);

}  // namespace orvik::platform::qt
