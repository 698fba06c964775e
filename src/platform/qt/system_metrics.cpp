/*
 * Answers size queries from the pixel metrics of the application's current Qt style, and gives 0
 * when no QApplication exists or the metric has no case here.
 */
#include "platform/system_metrics.h"

#include <QApplication>
#include <QStyle>

#include "platform/qt/toolkit.h"

namespace orvik::platform {

// The style's counterparts of the Windows metrics.
int system_metric(SystemMetric metric) {
  if (!qt::toolkit_ready()) return 0;
  const QStyle* style = QApplication::style();
  switch (metric) {
    case SystemMetric::kEdgeWidth:
      return style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    case SystemMetric::kVScrollWidth:
      return style->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Width and height share one metric, since Qt's large icon size is a single extent.
    case SystemMetric::kIconWidth:
    case SystemMetric::kIconHeight:
      return style->pixelMetric(QStyle::PM_LargeIconSize);
  }
  return 0;
}

}  // namespace orvik::platform
