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

// A destination given right to left mirrors the bitmap, on both paths.
TEST(QtPainterContext, MirroredBitmaps) {
  const std::uint8_t info[40] = {40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24};
  const std::uint8_t bits[8] = {0, 0, 255, 0, 255, 0, 0, 0};  // red, then green
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888}) {
    QImage window(10, 2, format);
    window.fill(Qt::black);
    {
      QPainter painter(&window);
      platform::qt::QtContext dc(painter);
      EXPECT_EQ(dc.stretch_dib_bits({10, 0, 0, 2}, {0, 0, 2, 1}, bits, info, platform::kSrcCopy), 1);
    }
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(window.pixel(x, 1) & 0xFFFFFF, (x < 5 ? qRgb(0, 255, 0) : qRgb(255, 0, 0)) & 0xFFFFFF)
          << format << " at " << x;
  }
}

}  // namespace
}  // namespace orvik
