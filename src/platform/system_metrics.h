// Sizes of the platform's standard window parts, in pixels.
#pragma once

namespace orvik::platform {

enum class SystemMetric {
  kEdgeWidth,        // a three-dimensional border (SM_CXEDGE)
  kVScrollWidth,     // a vertical scroll bar (SM_CXVSCROLL)
  kIconWidth,        // a large icon (SM_CXICON)
  kIconHeight,       // (SM_CYICON)
};

int system_metric(SystemMetric metric);

}  // namespace orvik::platform
