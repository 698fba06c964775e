// A row's thumbnail drawn through the Qt context onto a device with more
// pixels than its coordinates count (a window on a screen scaled by Qt):
// the surface is resampled at the device's pixels, so detail finer than a
// window pixel survives and the picture covers exactly its rectangle.
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstring>

#include "draw/memory_dc.h"
#include "platform/qt/qt_context.h"

namespace orvik {
namespace {

// A 24-bit surface of vertical stripes, `stripe` columns black, then as
// many white.
void paint_stripes(Memory_DC& surface, int width, int height, int stripe) {
  ASSERT_TRUE(surface.CreateSurface({width, height}, 24));
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      std::memset(surface.Bits() + y * stride + x * 3, (x / stripe) % 2 == 0 ? 0 : 255, 3);
}

// Draws `surface` into `rect` (window coordinates) of a black device of
// `size` window pixels at `ratio` device pixels each, and answers the
// device's pixels.
QImage drawn(Memory_DC& surface, QSize size, qreal ratio, const platform::Rect& rect) {
  QPixmap device(size * ratio);
  device.setDevicePixelRatio(ratio);
  device.fill(Qt::black);
  {
    QPainter painter(&device);
    platform::qt::QtContext window(painter);
    surface.Draw(window, rect, platform::kSrcCopy);
  }
  return device.toImage().convertToFormat(QImage::Format_RGB32);
}

// Stripes of two surface pixels, drawn at a quarter of the surface's size:
// one device pixel wide at twice the density, grey at the window's own.
TEST(DenseScreenDrawing, DetailFinerThanAWindowPixelShowsAtTwiceTheDensity) {
  Memory_DC surface;
  paint_stripes(surface, 80, 40, 2);
  struct Case {
    qreal ratio;
    bool sharp;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}}) {
    const QImage pixels = drawn(surface, {20, 10}, c.ratio, {0, 0, 20, 10});
    for (int y = 0; y < pixels.height(); ++y)
      for (int x = 0; x < pixels.width(); ++x) {
        const int grey = qRed(pixels.pixel(x, y));
        if (c.sharp) {
          ASSERT_EQ(grey, x % 2 == 0 ? 0 : 255) << "ratio " << c.ratio << " at " << x << "," << y;
        } else {
          ASSERT_NEAR(grey, 128, 1) << "ratio " << c.ratio << " at " << x << "," << y;
        }
      }
  }
}

// The picture covers its rectangle's device pixels, no more and no fewer,
// also where a window pixel is not a whole number of device pixels.
TEST(DenseScreenDrawing, PictureCoversItsRectangleAtEveryDensity) {
  Memory_DC surface;
  ASSERT_TRUE(surface.CreateSurface({40, 24}, 24));
  surface.FillBytes(224);
  struct Case {
    qreal ratio;
    QRect device_rect;  // where {1, 1, 11, 7} lands: edges rounded to the nearest device pixel
  };
  for (const Case& c : {Case{1, QRect(1, 1, 10, 6)}, Case{1.5, QRect(2, 2, 15, 9)}, Case{2, QRect(2, 2, 20, 12)},
                        Case{3, QRect(3, 3, 30, 18)}}) {
    const QImage pixels = drawn(surface, {16, 12}, c.ratio, {1, 1, 11, 7});
    for (int y = 0; y < pixels.height(); ++y)
      for (int x = 0; x < pixels.width(); ++x) {
        const QRgb expected = c.device_rect.contains(x, y) ? qRgb(224, 224, 224) : qRgb(0, 0, 0);
        ASSERT_EQ(pixels.pixel(x, y), expected) << "ratio " << c.ratio << " at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace orvik
