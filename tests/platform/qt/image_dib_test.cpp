// A decoded image becomes a bottom-up 32-bit section with premultiplied
// alpha: opaque pictures fully opaque whatever their unused byte holds.
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>

#include "platform/qt/image_dib.h"

namespace orvik::platform::qt {
namespace {

std::uint32_t section_pixel(DibSection& dib, int x, int y_from_top) {
  const platform::Size size = dib.size();
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, dib.bits() + (static_cast<std::size_t>(size.height - 1 - y_from_top) * size.width + x) * 4, 4);
  return pixel;
}

TEST(ImageDib, HoldsTheImageBottomUpWithPremultipliedAlpha) {
  struct Case {
    const char* name;
    QImage::Format format;
    std::uint32_t stored;    // as the image's scan line holds it
    std::uint32_t expected;  // as the section holds it
  };
  const Case cases[] = {
      {"opaque, its unused byte not set", QImage::Format_RGB32, 0x12'40'80'C0u, 0xFF'40'80'C0u},
      {"opaque", QImage::Format_RGB32, 0xFF'01'02'03u, 0xFF'01'02'03u},
      {"half transparent", QImage::Format_ARGB32, 0x80'FF'00'40u, 0x80'80'00'20u},
  };
  for (const Case& c : cases) {
    QImage image(3, 2, c.format);
    image.fill(Qt::black);
    std::memcpy(image.scanLine(0) + 4, &c.stored, 4);  // the top row's middle pixel
    const auto dib = dib_from_image(image);
    ASSERT_TRUE(dib) << c.name;
    EXPECT_EQ(dib->size(), (platform::Size{3, 2})) << c.name;
    EXPECT_EQ(section_pixel(*dib, 1, 0), c.expected) << c.name;
    EXPECT_EQ(section_pixel(*dib, 1, 1), 0xFF'00'00'00u) << c.name;
  }
}

TEST(ImageDib, ANullImageGivesNoSection) { EXPECT_EQ(dib_from_image(QImage()), nullptr); }

}  // namespace
}  // namespace orvik::platform::qt
