// BMP files reduced by our resampler straight from their rows, held against
// Qt's own decoding of the same files; the layouts Qt reads its own way are
// left to Qt.
#include "platform/qt/bmp_picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/qt/picture_reader.h"
#include "support/temp_folder.h"

namespace orvik::platform::qt {
namespace {

// Shading across the picture with a sharp square in it: colours, their
// order in the pixel and the picture's orientation all show.
QImage picture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(255 * x / width, 255 * y / height, 90));
  QPainter(&image).fillRect(width / 8, height / 8, width / 4, height / 4, QColor(250, 240, 10));
  return image;
}

// The largest difference in any channel, and the mean one.
struct Difference {
  int largest = 0;
  double mean = 0;
};
Difference difference(const QImage& a, const QImage& b) {
  Difference d;
  long long sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (const int delta : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
        d.largest = std::max(d.largest, std::abs(delta));
        sum += std::abs(delta);
      }
    }
  d.mean = static_cast<double>(sum) / (3.0 * a.width() * a.height());
  return d;
}

QImage qt_reduced(const std::string& path, QSize size) {
  QImageReader reader(QString::fromStdString(path));
  reader.setScaledSize(size);
  return reader.read().convertToFormat(QImage::Format_RGB32);
}

TEST(BmpPicture, ReducedPicturesAgreeWithQtsOwnDecoding) {
  struct Case {
    const char* what;
    QImage::Format format;
    int width, height;
    QSize expected;
  } const cases[] = {
      {"24-bit, reduced", QImage::Format_RGB32, 1200, 900, {512, 384}},
      {"24-bit, odd row length", QImage::Format_RGB32, 1001, 333, {512, 170}},
      {"24-bit, tall", QImage::Format_RGB32, 300, 1400, {109, 512}},
      {"24-bit, smaller than the box", QImage::Format_RGB32, 200, 100, {200, 100}},
      {"8-bit with a colour table", QImage::Format_Indexed8, 1024, 768, {512, 384}},
      {"1-bit", QImage::Format_Mono, 1024, 256, {512, 128}},
  };
  testing::TempFolder folder;
  for (const Case& c : cases) {
    const std::string path = folder.at(std::string(c.what) + ".bmp");
    QImage source = picture(c.width, c.height);
    if (c.format == QImage::Format_Indexed8 || c.format == QImage::Format_Mono)
      source = source.convertToFormat(c.format, Qt::ThresholdDither);
    ASSERT_TRUE(source.save(QString::fromStdString(path), "bmp")) << c.what;

    OpenedFile opened;
    ASSERT_TRUE(open_regular_file(path, opened)) << c.what;
    const std::optional<QImage> ours = read_bmp_fitted(opened, {512, 512});
    ASSERT_TRUE(ours) << c.what;
    ASSERT_EQ(ours->size(), c.expected) << c.what;
    EXPECT_EQ(ours->format(), QImage::Format_RGB32) << c.what;
    const Difference d = difference(*ours, qt_reduced(path, c.expected));
    // Both average areas; they part only where the square's edges fall
    // between pixels.
    EXPECT_LT(d.mean, 2.0) << c.what;
    EXPECT_LT(d.largest, 160) << c.what;
    // The same file read through the whole picture reader takes this way.
    const std::optional<DecodedPicture> decoded = read_picture_fitted(path, {512, 512});
    ASSERT_TRUE(decoded) << c.what;
    EXPECT_EQ(decoded->image, *ours) << c.what;
  }
}

// Run-length compressed rows, and a header that may carry alpha masks:
// Qt's reader handles these, and the picture reader still gives them.
TEST(BmpPicture, LayoutsQtReadsItsOwnWayAreLeftToQt) {
  testing::TempFolder folder;
  const QImage source = picture(600, 400);
  // A 32-bit file with a version 5 header whose masks include alpha (Qt
  // writes none such itself): half-transparent pixels.
  std::string v5(14 + 124, '\0');
  {
    const auto put32 = [&](std::size_t at, std::uint32_t value) { std::memcpy(v5.data() + at, &value, 4); };
    v5[0] = 'B', v5[1] = 'M';
    put32(10, 14 + 124);
    put32(14, 124), put32(18, 600), put32(22, 400);
    v5[26] = 1, v5[28] = 32;
    put32(30, 3);  // BI_BITFIELDS
    put32(54, 0x00FF0000), put32(58, 0x0000FF00), put32(62, 0x000000FF), put32(66, 0xFF000000);
    for (int y = 399; y >= 0; --y)
      for (int x = 0; x < 600; ++x) {
        const std::uint32_t pixel = (source.pixel(x, y) & 0x00FFFFFF) | 0x80000000u;
        v5.append(reinterpret_cast<const char*>(&pixel), 4);
      }
  }
  const std::string with_alpha = folder.write_file("alpha.bmp", v5);
  // An 8-bit file turned into RLE8 by hand: one run of 600 pixels of
  // colour 1 per row (runs of up to 255), an end-of-line after each.
  std::string rle;
  {
    QByteArray plain;
    QBuffer buffer(&plain);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(source.convertToFormat(QImage::Format_Indexed8).save(&buffer, "bmp"));
    const auto offset = static_cast<std::size_t>(*reinterpret_cast<const std::uint32_t*>(plain.constData() + 10));
    rle.assign(plain.constData(), offset);
    for (int y = 0; y < 400; ++y) rle += std::string("\xff\x01\xff\x01\x5a\x01\x00\x00", 8);
    rle += std::string("\x00\x01", 2);
    rle[30] = 1;  // BI_RLE8
  }
  const std::string compressed = folder.write_file("rle.bmp", rle);

  for (const std::string& path : {with_alpha, compressed}) {
    OpenedFile opened;
    ASSERT_TRUE(open_regular_file(path, opened)) << path;
    EXPECT_FALSE(read_bmp_fitted(opened, {512, 512})) << path;
    const std::optional<DecodedPicture> decoded = read_picture_fitted(path, {512, 512});
    ASSERT_TRUE(decoded) << path;
    EXPECT_EQ(decoded->image.size(), QSize(512, 341)) << path;
    if (path == with_alpha) {
      EXPECT_TRUE(decoded->image.hasAlphaChannel());
    }
  }
}

}  // namespace
}  // namespace orvik::platform::qt
