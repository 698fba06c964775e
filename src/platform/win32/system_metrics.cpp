/*
 * Translates a SystemMetric into the matching GetSystemMetrics query, whose answer is in pixels.
 */
#include "platform/system_metrics.h"

#include <windows.h>

namespace orvik::platform {

int system_metric(SystemMetric metric) {
  switch (metric) {
    case SystemMetric::kEdgeWidth:
      return ::GetSystemMetrics(SM_CXEDGE);
    case SystemMetric::kVScrollWidth:
      return ::GetSystemMetrics(SM_CXVSCROLL);
    case SystemMetric::kIconWidth:
      return ::GetSystemMetrics(SM_CXICON);
    case SystemMetric::kIconHeight:
      return ::GetSystemMetrics(SM_CYICON);
  }
  // Reached only by a value that none of the cases lists.
  return 0;
}

}  // namespace orvik::platform
