// Where a picture lands when it is fitted into a box: it keeps its aspect
// ratio, fills the box along one axis and is centred along the other. The
// sizes are truncated toward zero, as the row painter's own fitting does.
#pragma once

#include "platform/geometry.h"

namespace orvik {

// The destination of a `picture`-sized image in the box of size `box` whose
// top left is `origin`. The picture must not be empty.
platform::Rect fit_centred(platform::Point origin, platform::Size box, platform::Size picture);

}  // namespace orvik
