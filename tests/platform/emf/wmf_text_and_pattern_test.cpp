// Text and pattern blits of WMF files reach the canvas as the EMF records
// of the same calls: text in UTF-16 from the selected font's code page,
// with the per-byte advances joined per character; pattern blits as fills
// or as inverting images of the brush colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/emf/wmf_building.h"
#include "platform/emf/wmf_player.h"

namespace orvik {
namespace {

using namespace platform::emf;
using testing::joined;
using testing::text_words;
using testing::Wmf;

// Builds small WMF pictures in memory, plays them with play_wmf and checks what reaches a canvas
// that merely keeps its calls. The helpers each return one or two records, which the tests chain
// in playing order: create an object, select it, then draw with it. picture() wraps such a chain
// in a header, a window extent and an EOF record. Text is checked for its characters, advances,
// placement and attributes, pattern blits for arriving either as a fill or as an image. The two
// constants are the raster operations expected of those images.
constexpr std::uint32_t kSrcInvert = 0x00660046, kDstInvert = 0x00550009;

// Keeps what the player asked for, with each image's one pixel read out.
class KeepingCanvas final : public Canvas {
 public:
  struct Image {
    PointF origin, x_end, y_end;
    std::uint32_t rop = 0;
    std::uint32_t pixel = 0;  // 0xAARRGGBB of the source's first pixel
  };
  struct Filled {
    std::vector<PointF> points;
    platform::Colour colour = 0;
  };

  void set_clip(std::span<const ClipArea>) override {}
  void fill(const Path& path, platform::Colour colour, bool) override { fills.push_back({path.points(), colour}); }
  void stroke(const Path&, const CanvasPen&) override {}
  // Reads the pixel while the call lasts, so a kept Image holds plain values and no pointer to the
  // player's bitmap.
  void image(const ImageDraw& draw) override {
    std::uint32_t pixel = 0;
    resample(*draw.dib, draw.source, 1, 1, {0, 0, 1, 1}, Filter::Nearest, false, &pixel, 1);
    images.push_back({draw.origin, draw.x_end, draw.y_end, draw.rop, pixel});
  }
  void text(const TextDraw& draw) override { texts.push_back(draw); }

  std::vector<TextDraw> texts;
  std::vector<Filled> fills;
  std::vector<Image> images;
};

// A 200 × 100 window played into 200 × 100 pixels: logical units are pixels.
Wmf picture(const Wmf& records) {
  Wmf f = testing::wmf_header();
  // Height comes before width, as elsewhere in WMF parameters.
  f.record(0x020C, {100, 200});
  f.append(records);
  f.record(0x0000, {});
  return f;
}

// CREATEFONTINDIRECT: height, weight, italic, character set and face name.
Wmf font(std::uint8_t charset, std::string_view face = "Arial", std::int16_t height = -20, std::uint16_t weight = 700,
         bool italic = false) {
  Wmf f;
  std::string name(face);
  // The face name needs its terminating zero in the record. "Symbol" then has 7 bytes, which
  // text_words pads to 4 words.
  name.push_back('\0');
  // Nine fixed words come before the name. Italic is the low byte of the sixth and the character
  // set the high byte of the seventh, hence the shift: 128 is stored as 0x8000.
  f.record(0x02FB, joined({{static_cast<std::uint16_t>(height), 0, 0, 0, weight, static_cast<std::uint16_t>(italic ? 1 : 0),
                            static_cast<std::uint16_t>(charset << 8), 0, 0},
                           text_words(name)}));
  return f;
}

Wmf text_out(std::int16_t x, std::int16_t y, std::string_view bytes) {
  Wmf f;
  // The count is in bytes, not in words or characters: the Shift-JIS pair 82 A0 counts 2 though it
  // is one character. The position follows the text, y first.
  f.record(0x0521, joined({{static_cast<std::uint16_t>(bytes.size())}, text_words(bytes),
                           {static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(x)}}));
  return f;
}

// Signed values keep their bit patterns when converted, so -1 is stored as 0xFFFF.
std::vector<std::uint16_t> words_of(const std::vector<std::int16_t>& values) {
  return {values.begin(), values.end()};
}

// The caller must keep `options` and `box` in step: four values in the order left, top, right,
// bottom when an option asks for a box, otherwise none. `dx` has one advance per byte, and a
// shorter list makes the case of advances cut short.
Wmf ext_text_out(std::int16_t x, std::int16_t y, std::uint16_t options, std::vector<std::int16_t> box,
                 std::string_view bytes, std::vector<std::int16_t> dx = {}) {
  Wmf f;
  f.record(0x0A32, joined({{static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(x),
                            static_cast<std::uint16_t>(bytes.size()), options},
                           words_of(box), text_words(bytes), words_of(dx)}));
  return f;
}

// Slots are numbered as objects are created, the lowest free one first, so the first font of a
// chain is 0 and the second 1. Returning by value copies the record out of the temporary that
// record() refers to.
Wmf select(std::uint16_t slot) { return Wmf().record(0x012D, {slot}); }

// The frame's mapping onto the target's pixels rounds a little.
constexpr double kPlaced = 0.05;

void expect_advances(const TextDraw& text, const std::vector<double>& expected, const char* name) {
  // A failed size check leaves only this helper, before the loop could index past the shorter
  // list.
  ASSERT_EQ(text.advances.size(), expected.size()) << name;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(text.advances[i], expected[i], kPlaced) << name << " " << i;
}

struct TextCase {
  const char* name;
  Wmf records;
  std::u16string text;
  // One per character, after the bytes' advances are joined; empty when the text must arrive
  // without advances.
  std::vector<double> advances;
};

TEST(WmfText, BytesOfTheFontsCodePageBecomeItsCharacters) {
  constexpr std::uint8_t kAnsi = 0, kDefault = 1, kSymbol = 2, kShiftJis = 128, kGreek = 161, kRussian = 204;
  // Joining goes by character: bytes 82 A0, 41, 95 5C with advances 6, 7, 5, 8, 9 give 13, 5, 17.
  // In the state cases 0x001E saves and 0x0127 restores, with 0xFFFF as -1 for the latest save. In
  // the last case the pen takes the deleted font's slot 0, so selecting 0 again selects a pen and
  // must leave the Greek code page in force.
  const TextCase cases[] = {
      {"plain text", font(kAnsi).append(select(0)).append(text_out(10, 20, "Orvik")), u"Orvik", {}},
      {"western euro sign and accents", font(kAnsi).append(select(0)).append(text_out(10, 20, "\x80\xE9")), u"\u20AC\u00E9",
       {}},
      {"Shift-JIS, a trail byte 0x5C among them",
       font(kShiftJis).append(select(0)).append(text_out(10, 20, "\x82\xA0\x95\x5C" "A")), u"\u3042\u8868A", {}},
      {"default set is the system's Shift-JIS", font(kDefault).append(select(0)).append(text_out(10, 20, "\x82\xA0")),
       u"\u3042", {}},
      {"Greek", font(kGreek).append(select(0)).append(text_out(10, 20, "\xE1\xE2")), u"\u03B1\u03B2", {}},
      {"Cyrillic", font(kRussian).append(select(0)).append(text_out(10, 20, "\xC0")), u"\u0410", {}},
      {"symbol bytes stand for themselves", font(kSymbol, "Symbol").append(select(0)).append(text_out(10, 20, "\xB7" "a")),
       u"\u00B7a", {}},
      {"a lead byte cut off at the end", font(kShiftJis).append(select(0)).append(text_out(10, 20, "A\x82")),
       u"A\uFFFD", {}},
      {"a lead byte before a byte that cannot trail",
       font(kShiftJis).append(select(0)).append(text_out(10, 20, std::string_view("\x82\x00" "B", 3))),
       std::u16string(u"\uFFFD\0B", 3), {}},
      {"two-byte characters advance by both their bytes",
       font(kShiftJis).append(select(0)).append(ext_text_out(10, 20, 0, {}, "\x82\xA0" "A\x95\x5C", {6, 7, 5, 8, 9})),
       u"\u3042A\u8868", {13, 5, 17}},
      {"advances that do not cover every byte are not used",
       font(kAnsi).append(select(0)).append(ext_text_out(10, 20, 0, {}, "abc", {7})), u"abc", {}},
      {"a fresh selection changes the code page",
       font(kGreek).append(font(kShiftJis)).append(select(0)).append(select(1)).append(text_out(10, 20, "\x82\xA0")),
       u"\u3042", {}},
      {"restoring a state brings its font's code page back",
       font(kGreek).append(font(kShiftJis)).append(select(0)).append(Wmf().record(0x001E, {})).append(select(1))
           .append(Wmf().record(0x0127, {0xFFFF})).append(text_out(10, 20, "\xE1")),
       u"\u03B1", {}},
      {"a restore to no saved level changes nothing",
       font(kGreek).append(font(kShiftJis)).append(select(0)).append(Wmf().record(0x001E, {})).append(select(1))
           .append(Wmf().record(0x0127, {5})).append(text_out(10, 20, "\x82\xA0")),
       u"\u3042", {}},
      {"a deleted font's slot taken by a pen keeps the selected set",
       font(kGreek).append(select(0)).append(Wmf().record(0x01F0, {0})).append(Wmf().record(0x02FA, {0, 1, 0, 0, 0}))
           .append(select(0)).append(text_out(10, 20, "\xE1")),
       u"\u03B1", {}},
  };
  for (const TextCase& c : cases) {
    KeepingCanvas canvas;
    const PlayOutcome outcome = play_wmf(picture(c.records).bytes, canvas, {0, 0, 200, 100});
    EXPECT_FALSE(outcome.malformed) << c.name;
    // Guards the indexing below. Being an ASSERT, it also ends the whole test, so later cases do
    // not run after it fails.
    ASSERT_EQ(canvas.texts.size(), 1u) << c.name;
    EXPECT_EQ(canvas.texts[0].text, c.text) << c.name;
    expect_advances(canvas.texts[0], c.advances, c.name);
  }
}

TEST(WmfText, PositionFontColoursAlignmentAndBoxAreTheRecords) {
  // The chain hands on a reference to the temporary made by font(), so `records` must be a value
  // and not a reference. The background mode changes between the two texts, which shows that each
  // is drawn with the state of its own moment.
  const Wmf records = font(0, "DejaVu Sans", -24, 700, true)
                          .append(select(0))
                          .record(0x0209, {0x00FF, 0x0000})  // text colour: red
                          .record(0x0201, {0xFF00, 0x0000})  // background: green
                          .record(0x0102, {2})               // opaque
                          .record(0x012E, {6 | 24})          // centred on the baseline
                          .append(ext_text_out(50, 60, 0x6, {40, 30, 120, 70}, "Hi"))
                          .record(0x0102, {1})
                          .append(text_out(7, 8, "x"));
  KeepingCanvas canvas;
  play_wmf(picture(records).bytes, canvas, {0, 0, 200, 100});
  ASSERT_EQ(canvas.texts.size(), 2u);
  const TextDraw& boxed = canvas.texts[0];
  EXPECT_EQ(boxed.text, u"Hi");
  // The origin stays the record's reference point; centring is left to the canvas through `align`.
  EXPECT_NEAR(boxed.origin.x, 50, kPlaced);
  EXPECT_NEAR(boxed.origin.y, 60, kPlaced);
  EXPECT_EQ(boxed.face, u"DejaVu Sans");
  EXPECT_NEAR(boxed.height, -24, kPlaced);
  EXPECT_EQ(boxed.weight, 700);
  EXPECT_TRUE(boxed.italic);
  // Colours are stored low word first with red in the lowest byte, so the words 0x00FF, 0x0000 are
  // pure red.
  EXPECT_EQ(boxed.colour, 0x0000FFu);
  EXPECT_EQ(boxed.background, 0x00FF00u);
  EXPECT_TRUE(boxed.opaque);
  EXPECT_EQ(boxed.align, 6u | 24u);
  // Options 0x6 combine 0x4, clip to the box, with 0x2, fill the box.
  EXPECT_TRUE(boxed.clipped);
  EXPECT_TRUE(boxed.fill_box);
  EXPECT_NEAR(boxed.box[0].x, 40, kPlaced);
  EXPECT_NEAR(boxed.box[0].y, 30, kPlaced);
  // Corners 0 and 2 lie opposite each other, so together they fix the whole box.
  EXPECT_NEAR(boxed.box[2].x, 120, kPlaced);
  EXPECT_NEAR(boxed.box[2].y, 70, kPlaced);
  const TextDraw& plain = canvas.texts[1];
  EXPECT_EQ(plain.text, u"x");
  EXPECT_NEAR(plain.origin.x, 7, kPlaced);
  EXPECT_NEAR(plain.origin.y, 8, kPlaced);
  EXPECT_FALSE(plain.opaque);
  EXPECT_FALSE(plain.clipped);
  EXPECT_FALSE(plain.fill_box);
}

TEST(WmfText, MappedTextScalesWithTheWindow) {
  // A window of 400 × 200 shown in 200 × 100 pixels halves everything.
  Wmf f = testing::wmf_header();
  // The window is 400 wide and 200 high, written height first.
  f.record(0x020C, {200, 400}).append(font(0, "Arial", -40)).append(select(0));
  f.append(ext_text_out(100, 50, 0, {}, "ab", {30, 20})).record(0x0000, {});
  KeepingCanvas canvas;
  play_wmf(f.bytes, canvas, {0, 0, 200, 100});
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_NEAR(canvas.texts[0].origin.x, 50, kPlaced);
  EXPECT_NEAR(canvas.texts[0].origin.y, 25, kPlaced);
  // Scaling must keep the sign, since a negative font height measures the characters and a
  // positive one the whole cell.
  EXPECT_NEAR(canvas.texts[0].height, -20, kPlaced);
  expect_advances(canvas.texts[0], {15, 10}, "mapped");
}

// Option 0x10 says that the text holds glyph numbers of a font, which no code page can turn into
// characters. Such a record is skipped without being called malformed.
TEST(WmfText, GlyphIndexTextIsPassedOver) {
  KeepingCanvas canvas;
  const PlayOutcome outcome =
      play_wmf(picture(font(0).append(select(0)).append(ext_text_out(5, 5, 0x10, {}, "\x01\x02"))).bytes, canvas,
               {0, 0, 200, 100});
  EXPECT_FALSE(outcome.malformed);
  EXPECT_TRUE(canvas.texts.empty());
}

// PATBLT with a solid brush of BGR 0x336699 over the logical box 20,10 to
// 60,40 (width 40, height 30).
Wmf pattern_blit(std::uint32_t rop) {
  Wmf f;
  // The words are style, colour low, colour high and hatch; 0x6699 and 0x0033 join to 0x00336699.
  f.record(0x02FC, {0, 0x6699, 0x0033, 0}).append(select(0));
  // The operation goes low word first, so PATCOPY is 0x0021, 0x00F0; then come height, width, y
  // and x.
  f.record(0x061D, {static_cast<std::uint16_t>(rop), static_cast<std::uint16_t>(rop >> 16), 30, 40, 10, 20});
  return f;
}

TEST(WmfPatternBlit, EachOperationFillsTheBoxOrInvertsIt) {
  struct Case {
    const char* name;
    std::uint32_t rop;
    std::optional<platform::Colour> fill;  // a plain fill in this colour
    std::uint32_t image_rop;               // else an image drawn with this operation
    // The brush's red 0x99, green 0x66 and blue 0x33 are in the opposite order in 0xAARRGGBB,
    // which gives 0xFF996633.
    std::uint32_t image_pixel;
  } cases[] = {
      {"PATCOPY", 0x00F00021, 0x336699, 0, 0},
      {"BLACKNESS", 0x00000042, 0x000000, 0, 0},
      {"WHITENESS", 0x00FF0062, 0xFFFFFF, 0, 0},
      {"PATINVERT", 0x005A0049, std::nullopt, kSrcInvert, 0xFF996633},
      {"DSTINVERT", 0x00550009, std::nullopt, kDstInvert, 0xFF996633},
  };
  for (const Case& c : cases) {
    KeepingCanvas canvas;
    const PlayOutcome outcome = play_wmf(picture(pattern_blit(c.rop)).bytes, canvas, {0, 0, 200, 100});
    EXPECT_FALSE(outcome.malformed) << c.name;
    if (c.fill) {
      ASSERT_EQ(canvas.fills.size(), 1u) << c.name;
      EXPECT_TRUE(canvas.images.empty()) << c.name;
      EXPECT_EQ(canvas.fills[0].colour, *c.fill) << c.name;
      const std::vector<PointF>& p = canvas.fills[0].points;
      ASSERT_EQ(p.size(), 4u) << c.name;
      // The opposite corners show that width and height were added to the origin: 20 + 40 = 60 and
      // 10 + 30 = 40.
      EXPECT_NEAR(p[0].x, 20, kPlaced) << c.name;
      EXPECT_NEAR(p[0].y, 10, kPlaced) << c.name;
      EXPECT_NEAR(p[2].x, 60, kPlaced) << c.name;
      EXPECT_NEAR(p[2].y, 40, kPlaced) << c.name;
    } else {
      ASSERT_EQ(canvas.images.size(), 1u) << c.name;
      EXPECT_TRUE(canvas.fills.empty()) << c.name;
      const KeepingCanvas::Image& image = canvas.images[0];
      // PATINVERT arrives as a source inversion, because the brush colour now travels as the
      // image's source pixel.
      EXPECT_EQ(image.rop, c.image_rop) << c.name;
      EXPECT_EQ(image.pixel, c.image_pixel) << c.name;
      EXPECT_NEAR(image.origin.x, 20, kPlaced) << c.name;
      EXPECT_NEAR(image.origin.y, 10, kPlaced) << c.name;
      // `x_end` is the far end of the image's x edge and `y_end` that of its y edge, so each is
      // checked along its own axis.
      EXPECT_NEAR(image.x_end.x, 60, kPlaced) << c.name;
      EXPECT_NEAR(image.y_end.y, 40, kPlaced) << c.name;
    }
  }
}

TEST(WmfPatternBlit, HollowBrushCopiesAndInvertsNothing) {
  // Only PATCOPY and PATINVERT are tried, as BLACKNESS, WHITENESS and DSTINVERT do not depend on
  // the brush.
  for (std::uint32_t rop : {0x00F00021u, 0x005A0049u}) {
    Wmf f;
    // Style 1 is the hollow brush, whose colour words have no effect.
    f.record(0x02FC, {1, 0, 0, 0}).append(select(0));
    f.record(0x061D, {static_cast<std::uint16_t>(rop), static_cast<std::uint16_t>(rop >> 16), 30, 40, 10, 20});
    KeepingCanvas canvas;
    play_wmf(picture(f).bytes, canvas, {0, 0, 200, 100});
    EXPECT_TRUE(canvas.fills.empty()) << rop;
    EXPECT_TRUE(canvas.images.empty()) << rop;
  }
}

}  // namespace
}  // namespace orvik
