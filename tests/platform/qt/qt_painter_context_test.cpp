// The Qt context over a painter someone else holds (a window's, in the
// program), as the row drawing uses it: a surface drawn into it lands where
// Memory_DC::Draw says, whether the painter's device takes our direct
// writes (32-bit images) or only the painter's own drawing.
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "draw/memory_dc.h"
#include "platform/qt/qt_context.h"

namespace orvik {
namespace {

TEST(QtPainterContext, DrawLandsInTheFittedSquare) {
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_ARGB32}) {
    QImage window(40, 20, format);
    window.fill(Qt::black);
    {
      QPainter painter(&window);
      platform::qt::QtContext row(painter);
      Memory_DC surface;
      ASSERT_TRUE(surface.CreateSurface({80, 56}, 24));
      surface.FillBytes(224);
      EXPECT_TRUE(surface.Draw(row, {10, 3, 30, 17}, platform::kSrcCopy));
      row.fill_rect({0, 18, 40, 20}, platform::rgb(0, 0, 255));
    }
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) {
        const bool inside = x >= 10 && x < 30 && y >= 3 && y < 17;
        const QRgb expected = y >= 18 ? qRgb(0, 0, 255) : inside ? qRgb(224, 224, 224) : qRgb(0, 0, 0);
        ASSERT_EQ(window.pixel(x, y) & 0xFFFFFF, expected & 0xFFFFFF) << format << " at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace orvik
