// The cache's PNG files decode to exactly the pixels they were made from,
// with and without transparency, whatever the width's padding.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/qt/png_encoding.h"

namespace orvik::platform::qt {
namespace {

// Every pixel differs from its neighbours above and beside, so that a row
// filtered against the wrong row, or a lost byte, changes what decodes.
QImage varied_picture(int width, int height, QImage::Format format, bool transparent) {
  QImage image(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int alpha = transparent ? (x * 37 + y * 11) % 256 : 255;
      image.setPixel(x, y, qRgba((x * 29 + y * 7) % 256, (y * 53 + x) % 256, (x * y * 13 + 91) % 256, alpha));
    }
  return image;
}

TEST(PngEncoding, DecodesToThePixelsItWasMadeFrom) {
  struct Case {
    const char* name;
    int width, height;
    QImage::Format format;
    bool transparent;
  };
  const Case cases[] = {
      {"opaque, rows not a multiple of four bytes", 7, 5, QImage::Format_RGB32, false},
      {"transparent", 9, 6, QImage::Format_ARGB32, true},
      {"one pixel", 1, 1, QImage::Format_RGB32, false},
      {"thumbnail sized", 256, 192, QImage::Format_RGB32, false},
  };
  for (const Case& c : cases) {
    const QImage source = varied_picture(c.width, c.height, c.format, c.transparent);
    const std::vector<std::uint8_t> png = encode_png(source);
    ASSERT_FALSE(png.empty()) << c.name;
    const QImage decoded = QImage::fromData(png.data(), static_cast<int>(png.size()), "png");
    ASSERT_EQ(decoded.size(), source.size()) << c.name;
    EXPECT_EQ(decoded.hasAlphaChannel(), c.transparent) << c.name;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) ASSERT_EQ(decoded.pixel(x, y), source.pixel(x, y)) << c.name << " at " << x << "," << y;
  }
}

TEST(PngEncoding, ANullImageGivesNoFile) { EXPECT_TRUE(encode_png(QImage()).empty()); }

}  // namespace
}  // namespace orvik::platform::qt
