// WMF text and pattern blits as pixels: our player on the Linux canvas.
// Text lands in its colour inside the box its position and font give, and
// Shift-JIS bytes draw the same glyphs as the same characters in UTF-16;
// pattern blits fill, or combine with what is under them, exactly inside
// their rectangle.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <optional>
#include <string>

#include "platform/emf/player.h"
#include "platform/emf/wmf_building.h"
#include "platform/emf/wmf_player.h"
#include "platform/qt/qt_canvas.h"
#include "support/emf_test_files.h"

namespace orvik {
namespace {

using testing::joined;
using testing::text_words;
using testing::Wmf;

constexpr int kSide = 100;

// A white picture of kSide × kSide with `file` played into it.
template <typename Play>
QImage played(Play play) {
  QImage image(kSide, kSide, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    platform::qt::QtCanvas canvas(painter, nullptr, false);
    play(canvas);
  }
  return image;
}

QImage played_wmf(const Wmf& file) {
  return played([&](platform::emf::Canvas& canvas) { platform::emf::play_wmf(file.bytes, canvas, {0, 0, kSide, kSide}); });
}

// 0xRRGGBB of a pixel.
std::uint32_t rgb_at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// The pixels near `rgb` (each channel within 60): their box, right and
// bottom exclusive, and how many there are.
struct Ink {
  int left = kSide, top = kSide, right = 0, bottom = 0, count = 0;
};
Ink ink_of(const QImage& image, std::uint32_t rgb) {
  Ink ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const std::uint32_t p = rgb_at(image, x, y);
      bool near = true;
      for (int shift : {0, 8, 16}) near = near && std::abs(int((p >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) <= 60;
      if (!near) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x), ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x + 1), ink.bottom = std::max(ink.bottom, y + 1);
    }
  return ink;
}

// A kSide × kSide window, so that logical units are pixels.
Wmf picture(const Wmf& records) {
  Wmf f = testing::wmf_header();
  f.record(0x020C, {kSide, kSide}).append(records).record(0x0000, {});
  return f;
}

Wmf solid_brush(std::uint32_t bgr) {
  return Wmf().record(0x02FC, {0, static_cast<std::uint16_t>(bgr), static_cast<std::uint16_t>(bgr >> 16), 0});
}
Wmf select(std::uint16_t slot) { return Wmf().record(0x012D, {slot}); }
Wmf pattern_blit(std::uint32_t rop, int x, int y, int width, int height) {
  return Wmf().record(0x061D, {static_cast<std::uint16_t>(rop), static_cast<std::uint16_t>(rop >> 16),
                               static_cast<std::uint16_t>(height), static_cast<std::uint16_t>(width),
                               static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(x)});
}

TEST(WmfPatternBlitPixels, EachOperationCombinesInsideItsRectangleOnly) {
  constexpr std::uint32_t kUnder = 0x804020, kBrush = 0x996633;  // 0xRRGGBB
  constexpr std::uint32_t kPatCopy = 0x00F00021, kPatInvert = 0x005A0049, kDstInvert = 0x00550009;
  const struct {
    const char* name;
    std::uint32_t rop;
    std::uint32_t inside;
  } cases[] = {
      {"PATCOPY", kPatCopy, kBrush},
      {"PATINVERT", kPatInvert, kUnder ^ kBrush},
      {"DSTINVERT", kDstInvert, ~kUnder & 0xFFFFFF},
      {"BLACKNESS", 0x00000042, 0x000000},
      {"WHITENESS", 0x00FF0062, 0xFFFFFF},
  };
  // Brushes are stored as blue, green, red from the low byte up.
  auto bgr = [](std::uint32_t rgb) { return (rgb >> 16) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16); };
  for (const auto& c : cases) {
    Wmf records = solid_brush(bgr(kUnder));
    records.append(select(0)).append(pattern_blit(kPatCopy, 0, 0, kSide, kSide));
    records.append(solid_brush(bgr(kBrush))).append(select(1)).append(pattern_blit(c.rop, 20, 10, 40, 30));
    const QImage image = played_wmf(picture(records));
    for (const auto& [x, y] : {std::pair{20, 10}, {59, 10}, {20, 39}, {59, 39}, {40, 25}})
      EXPECT_EQ(rgb_at(image, x, y), c.inside) << c.name << " at " << x << "," << y;
    for (const auto& [x, y] : {std::pair{19, 10}, {60, 10}, {20, 9}, {20, 40}, {5, 90}})
      EXPECT_EQ(rgb_at(image, x, y), kUnder) << c.name << " at " << x << "," << y;
  }
}

// CREATEFONTINDIRECT of a face at a character height, in a character set.
Wmf font(std::string_view face, std::int16_t height, std::uint8_t charset) {
  std::string name(face);
  name.push_back('\0');
  return Wmf().record(0x02FB, joined({{static_cast<std::uint16_t>(height), 0, 0, 0, 400, 0,
                                       static_cast<std::uint16_t>(charset << 8), 0, 0},
                                      text_words(name)}));
}
Wmf text_out(int x, int y, std::string_view bytes) {
  return Wmf().record(0x0521, joined({{static_cast<std::uint16_t>(bytes.size())}, text_words(bytes),
                                      {static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(x)}}));
}
Wmf red_transparent_text() { return Wmf().record(0x0209, {0x00FF, 0}).record(0x0102, {1}); }

TEST(WmfTextPixels, TextInkLiesInItsColourBelowAndRightOfItsPosition) {
  const struct {
    const char* name;
    Wmf records;
    Ink within;  // ink must stay inside; left, top, right, bottom
  } cases[] = {
      // Aligned top left by default: the ink starts at the position.
      {"text out", font("DejaVu Sans", -20, 0).append(select(0)).append(red_transparent_text()).append(text_out(10, 30, "HHH")),
       {10, 30, 60, 52}},
      // Clipped to its box, whatever the string's length.
      {"clipped extended text",
       font("DejaVu Sans", -20, 0).append(select(0)).append(red_transparent_text()).record(
           0x0A32, joined({{30, 10, 12, 0x4}, {10, 30, 40, 60}, text_words("HHHHHHHHHHHH")})),
       {10, 30, 40, 60}},
  };
  for (const auto& c : cases) {
    const QImage image = played_wmf(picture(c.records));
    const Ink ink = ink_of(image, 0xFF0000);
    ASSERT_GT(ink.count, 30) << c.name;
    EXPECT_GE(ink.left, c.within.left) << c.name;
    EXPECT_GE(ink.top, c.within.top) << c.name;
    EXPECT_LE(ink.right, c.within.right) << c.name;
    EXPECT_LE(ink.bottom, c.within.bottom) << c.name;
    // The glyphs are three capitals' worth: neither a dot nor a smear.
    EXPECT_GE(ink.right - ink.left, 25) << c.name;
    EXPECT_GE(ink.bottom - ink.top, 12) << c.name;
  }
}

TEST(WmfTextPixels, OpaqueBoxIsFilledWithTheBackground) {
  Wmf records = font("DejaVu Sans", -20, 0).append(select(0));
  records.record(0x0209, {0x00FF, 0}).record(0x0201, {0xFF00, 0});
  records.record(0x0A32, joined({{30, 10, 2, 0x6}, {10, 30, 70, 60}, text_words("HH")}));
  const QImage image = played_wmf(picture(records));
  const Ink green = ink_of(image, 0x00FF00);
  EXPECT_EQ(green.left, 10);
  EXPECT_EQ(green.top, 30);
  EXPECT_EQ(green.right, 70);
  EXPECT_EQ(green.bottom, 60);
  EXPECT_GT(ink_of(image, 0xFF0000).count, 20);
}

// The same characters through an EMF's wide text record.
QImage played_wide(std::u16string_view text, std::string_view face_utf16_ascii) {
  using platform::emf::RecordBuilder;
  RecordBuilder font_record(platform::emf::kExtCreateFontIndirectW);
  font_record.u32(1).i32(-24).i32(0).i32(0).i32(0).i32(400).u32(0x80000000).u32(0);
  for (std::size_t i = 0; i < 32; ++i) font_record.u16(i < face_utf16_ascii.size() ? face_utf16_ascii[i] : 0);
  RecordBuilder text_record(platform::emf::kExtTextOutW);
  text_record.rect({0, 0, -1, -1}).u32(1).f32(0).f32(0).i32(10).i32(30).u32(static_cast<std::uint32_t>(text.size()));
  text_record.u32(76).u32(0).rect({0, 0, -1, -1}).u32(0);
  for (char16_t unit : text) text_record.u16(unit);
  std::vector<RecordBuilder> records;
  records.push_back(std::move(font_record));
  records.push_back(testing::record(platform::emf::kSelectObject, {1}));
  records.push_back(testing::record(platform::emf::kSetTextColor, {0x0000FF}));
  records.push_back(testing::record(platform::emf::kSetBkMode, {1}));
  records.push_back(std::move(text_record));
  const std::vector<std::uint8_t> emf = testing::emf_file(std::move(records), {kSide, kSide});
  return played([&](platform::emf::Canvas& canvas) { platform::emf::play(emf, canvas, {0, 0, kSide, kSide}); });
}

TEST(WmfTextPixels, ShiftJisBytesDrawTheGlyphsOfTheirCharacters) {
  const QImage from_bytes = played_wmf(picture(font("IPAGothic", -24, 128)
                                                   .append(select(0))
                                                   .append(red_transparent_text())
                                                   .append(text_out(10, 30, "\x82\xA0\x95\x5C"))));
  const QImage wide = played_wide(u"\u3042\u8868", "IPAGothic");
  const QImage latin1 = played_wide(u"\u0082\u00A0\u0095\u005C", "IPAGothic");
  const Ink ink = ink_of(from_bytes, 0xFF0000);
  ASSERT_GT(ink.count, 50);
  EXPECT_EQ(from_bytes, wide);
  EXPECT_NE(from_bytes, latin1);
}

}  // namespace
}  // namespace orvik
