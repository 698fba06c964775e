// WMF files made by others may be broken anywhere: the player never reads
// past a record or the file, answers no picture for a file without a
// usable header or frame, and stops at the first malformed record.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/emf/wmf_player.h"
#include "platform/emf/wmf_building.h"
#include "support/emf_test_files.h"

namespace orvik {
namespace {

using namespace platform::emf;
using testing::LoggingCanvas;
using Kind = testing::CanvasCall::Kind;
using testing::Wmf;

// A window of 100 × 100, a rectangle, then `middle`, then a rectangle
// that must not be drawn when the player stops at `middle`.
Wmf around(const std::vector<std::uint8_t>& middle) {
  Wmf f = testing::wmf_header();
  // Parameters are stored last argument first: the extent is height then width, and the rectangle
  // is bottom, right, top, left, here 0,0 to 10,10.
  f.record(0x020C, {100, 100}).record(0x041B, {10, 10, 0, 0});
  f.bytes.insert(f.bytes.end(), middle.begin(), middle.end());
  f.record(0x041B, {30, 30, 20, 20}).record(0x0000, {});
  return f;
}

// Writes the size word exactly as given, where Wmf::record computes it, so a record can lie about
// its length. With one parameter the true size is 4 words: two for the size, one for the function,
// one for the parameter.
std::vector<std::uint8_t> raw(std::uint32_t size_words, std::uint16_t function, std::vector<std::uint16_t> params) {
  Wmf f;
  f.dword(size_words).word(function);
  for (std::uint16_t p : params) f.word(p);
  return f.bytes;
}

// A STRETCHDIB whose bitmap header claims 30000 × 30000 pixels of 24 bits.
std::vector<std::uint8_t> huge_dib() {
  Wmf f;
  // The record's own size is true; only the bitmap header inside it exaggerates. Its 40 bytes are
  // followed by 4 bytes of pixels, while 30000 rows of 90000 bytes would need 2.7 billion. The
  // player is expected to pass over the bitmap and go on.
  f.record(0x0F43, {0x0020, 0x00CC, 0, 1, 1, 0, 0, 10, 10, 0, 0, 40, 0, 30000, 0, 30000, 0, 1, 24, 0, 0, 0, 0, 0,
                    0, 0, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFF});
  return f.bytes;
}

// The expectations go together: an unusable header means no fills and no malformed mark, a
// malformed record leaves the one fill before it, and a file played to its end gives two.
struct BrokenCase {
  const char* name;
  std::vector<std::uint8_t> file;
  bool header_ok;
  bool malformed;
  std::size_t fills;  // rectangles drawn
};

std::vector<BrokenCase> broken_cases() {
  std::vector<BrokenCase> cases;
  // The middle record only sets the background mode, so both fills come from the rectangles around
  // it.
  const std::vector<std::uint8_t> good = around(Wmf().record(0x0102, {1}).bytes).bytes;
  cases.push_back({"intact", good, true, false, 2});
  cases.push_back({"empty", {}, false, false, 0});
  // Keeps 10 of the 18 header bytes.
  cases.push_back({"truncated header", std::vector<std::uint8_t>(good.begin(), good.begin() + 10), false, false, 0});
  cases.push_back({"unknown metafile type", around({}).bytes, true, false, 2});
  // Patches the low byte of the type word from 1 to 3 and corrects the expectations just pushed,
  // so it must directly follow that push_back.
  cases.back().file[0] = 3, cases.back().header_ok = false, cases.back().fills = 0;
  cases.push_back({"header of another size", testing::wmf_header(1, 8).record(0x020C, {100, 100}).bytes, false, false, 0});
  cases.push_back({"zero window extent", testing::wmf_header().record(0x020C, {0, 100}).record(0x041B, {9, 9, 0, 0}).bytes, false,
                   false, 0});
  cases.push_back({"no window at all", testing::wmf_header().record(0x041B, {9, 9, 0, 0}).bytes, false, false, 0});
  // A size of zero would leave a reader standing on the same record for ever.
  cases.push_back({"record of size zero", around(raw(0, 0x0102, {1})).bytes, true, true, 1});
  // Two words are less than the three-word head, so subtracting the head from the size would go
  // below zero.
  cases.push_back({"record shorter than its own head", around(raw(2, 0x0102, {1})).bytes, true, true, 1});
  // Doubling this word count into bytes does not fit in 32 bits, so a careless bounds check could
  // wrap.
  cases.push_back({"record larger than the file", around(raw(0xFFFFFFFF, 0x0102, {1})).bytes, true, true, 1});
  // Ten bytes are the 6 of the EOF record and the last 4 of the rectangle, which loses two of its
  // parameters.
  cases.push_back({"file cut inside the last rectangle", std::vector<std::uint8_t>(good.begin(), good.end() - 10),
                   true, true, 1});
  cases.push_back({"polygon count beyond the record", around(Wmf().record(0x0324, {65535, 1, 1, 5, 5}).bytes).bytes,
                   true, true, 1});
  cases.push_back({"polygon one point short", around(Wmf().record(0x0324, {3, 1, 1, 5, 5}).bytes).bytes, true, true, 1});
  // The two counts add up to 80000, which overflows 16 bits, while the record holds a single
  // point.
  cases.push_back({"polypolygon counts beyond the record",
                   around(Wmf().record(0x0538, {2, 40000, 40000, 1, 1}).bytes).bytes, true, true, 1});
  cases.push_back({"polypolygon count beyond its count table", around(Wmf().record(0x0538, {65535, 3}).bytes).bytes,
                   true, true, 1});
  cases.push_back({"pen without its colour", around(Wmf().record(0x02FA, {0, 1}).bytes).bytes, true, true, 1});
  cases.push_back({"rectangle of three words", around(Wmf().record(0x041B, {5, 5, 0}).bytes).bytes, true, true, 1});
  cases.push_back({"bitmap claiming a billion pixels", around(huge_dib()).bytes, true, false, 2});
  cases.push_back({"unknown record", around(Wmf().record(0x0817, {1, 2, 3}).bytes).bytes, true, false, 2});
  cases.push_back({"text longer than its record", around(Wmf().record(0x0521, {200, 0x4241, 5, 5}).bytes).bytes, true,
                   true, 1});
  cases.push_back({"text without its position", around(Wmf().record(0x0521, {2, 0x4241, 5}).bytes).bytes, true, true,
                   1});
  cases.push_back({"extended text cut before its options", around(Wmf().record(0x0A32, {1, 2, 3}).bytes).bytes, true,
                   true, 1});
  // Option 4 announces a box of four words, but only three words follow, the text included.
  cases.push_back({"clipped text without room for its box",
                   around(Wmf().record(0x0A32, {5, 5, 2, 4, 0, 0, 0x4241}).bytes).bytes, true, true, 1});
  cases.push_back({"extended text longer than its record",
                   around(Wmf().record(0x0A32, {5, 5, 9, 0, 0x4241, 0x4443}).bytes).bytes, true, true, 1});
  cases.push_back({"font cut inside its fixed fields", around(Wmf().record(0x02FB, {12, 0, 0, 0, 400, 0}).bytes).bytes,
                   true, true, 1});
  // A pattern blit takes six words: the operation in two, then height, width, y and x. Here x is
  // lacking.
  cases.push_back({"pattern blit without its origin", around(Wmf().record(0x061D, {0x0042, 0x0000, 5, 5, 1}).bytes).bytes,
                   true, true, 1});
  // Advances that do not cover every byte are not used; the text still is.
  cases.push_back({"extended text with advances cut short",
                   around(Wmf().record(0x0A32, {5, 5, 3, 0, 0x4241, 0x0043, 7}).bytes).bytes, true, false, 2});
  // Cutting exactly the 6 bytes of the EOF record ends the file on a record boundary, which does
  // not count as malformed.
  cases.push_back({"no EOF record", std::vector<std::uint8_t>(good.begin(), good.end() - 6), true, false, 2});
  {
    Wmf cut;
    cut.dword(0x9AC6CDD7).word(0).word(0);
    cases.push_back({"placeable header cut short", cut.bytes, false, false, 0});
  }
  {
    Wmf boxed;
    boxed.dword(0x9AC6CDD7).word(0).word(0).word(0).word(0).word(0).word(96).dword(0).word(0);
    // The body sets no window extent, so only the box of the placeable header could give the
    // picture a size, and all its edges are zero.
    const Wmf body = testing::wmf_header().record(0x041B, {9, 9, 0, 0});
    boxed.bytes.insert(boxed.bytes.end(), body.bytes.begin(), body.bytes.end());
    cases.push_back({"placeable box of no size", boxed.bytes, false, false, 0});
  }
  return cases;
}

TEST(WmfBrokenFiles, EachIsReadAsFarAsItIsWhole) {
  for (const BrokenCase& c : broken_cases()) {
    LoggingCanvas canvas;
    const PlayOutcome outcome = play_wmf(c.file, canvas, {0, 0, 100, 100});
    EXPECT_EQ(outcome.header_ok, c.header_ok) << c.name;
    EXPECT_EQ(outcome.malformed, c.malformed) << c.name;
    EXPECT_EQ(canvas.of(Kind::Fill).size(), c.fills) << c.name;
  }
}

}  // namespace
}  // namespace orvik
