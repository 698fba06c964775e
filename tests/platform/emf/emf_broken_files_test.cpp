// Files made by others may be broken anywhere: the player never reads past
// a record or the file, refuses what it cannot hold, and stops at the first
// malformed record with what it drew so far kept.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "platform/emf/file_reader.h"
#include "platform/emf/player.h"
#include "support/emf_test_files.h"

namespace orvik {
namespace {

using namespace platform::emf;
using testing::emf_file;
using testing::LoggingCanvas;
using testing::record;
using Kind = testing::CanvasCall::Kind;

// One good rectangle, then a record broken in some way, then a rectangle
// that must not be drawn when the player stops.
std::vector<std::uint8_t> with_broken_record(RecordBuilder broken) {
  // In the finished file the header is record 0, the good rectangle 1, the broken record 2, the
  // second rectangle 3 and EOF 4. The cases below find records by these indexes.
  std::vector<RecordBuilder> records;
  records.push_back(record(kRectangle, {0, 0, 10, 10}));
  records.push_back(std::move(broken));
  records.push_back(record(kRectangle, {20, 20, 30, 30}));
  // The last argument is the size of the object table. Index 0 is reserved, so 1 to 3 are the
  // indexes a record may use.
  return emf_file(std::move(records), {100, 100}, 4);
}

// Walks from record to record by the size in each one's second 32-bit word. The sizes before
// `index` must still be intact, so a case looks up its offset before it damages the file. With a
// 108-byte header and a 24-byte rectangle, record 2 starts at 132.
std::size_t offset_of_record(const std::vector<std::uint8_t>& file, std::size_t index) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < index; ++i) {
    std::uint32_t size = 0;
    std::memcpy(&size, file.data() + offset + 4, 4);
    offset += size;
  }
  return offset;
}

void set_u32(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t value) { std::memcpy(file.data() + at, &value, 4); }

// A `fills` of 0 means the header was refused, 1 that playing stopped at the broken record, and 2
// that the record was accepted or passed over and the second rectangle was still drawn.
struct BrokenCase {
  const char* name;
  std::vector<std::uint8_t> file;
  bool header_ok;
  bool malformed;
  std::size_t fills;  // rectangles drawn before stopping
};

// Damages come in two kinds. Some cases patch or cut the bytes of an intact file; the others build
// a record whose own size is right and whose inner counts or offsets are wrong, which checking
// record sizes alone would not catch.
std::vector<BrokenCase> broken_cases() {
  std::vector<BrokenCase> cases;
  const std::vector<std::uint8_t> good = with_broken_record(record(kSetBkMode, {1}));
  cases.push_back({"intact", good, true, false, 2});
  cases.push_back({"empty", {}, false, false, 0});
  cases.push_back({"truncated header", std::vector<std::uint8_t>(good.begin(), good.begin() + 60), false, false, 0});
  {
    auto f = good;
    set_u32(f, 40, 0x12345678);  // signature
    cases.push_back({"wrong signature", f, false, false, 0});
  }
  {
    auto f = good;
    set_u32(f, 0, kEof);
    cases.push_back({"first record not a header", f, false, false, 0});
  }
  {
    auto f = good;
    set_u32(f, 4, 2000);  // header larger than the file
    cases.push_back({"header size past the end", f, false, false, 0});
  }
  // Record 2 is a 12-byte SetBkMode. Size 0 would never advance, 4 is less than the 8-byte record
  // head, 13 is not a multiple of four, and 8 leaves no room for the mode value.
  auto resized = [&](std::uint32_t size) {
    auto f = good;
    set_u32(f, offset_of_record(f, 2) + 4, size);
    return f;
  };
  cases.push_back({"record size 0", resized(0), true, true, 1});
  cases.push_back({"record size 4", resized(4), true, true, 1});
  cases.push_back({"record size odd", resized(13), true, true, 1});
  cases.push_back({"record size past the end", resized(1u << 30), true, true, 1});
  cases.push_back({"record shorter than its fields", resized(8), true, true, 1});
  {
    auto f = good;
    // Leaves the rectangle's 8-byte head and 2 bytes of its fields.
    f.resize(offset_of_record(f, 3) + 10);  // cut inside the second rectangle
    cases.push_back({"file cut inside a record", f, true, true, 1});
  }
  {
    auto f = good;
    // The file now ends exactly between two records, which counts as an end and not as malformed,
    // so both rectangles are drawn.
    f.resize(offset_of_record(f, 4));  // no EOF record
    cases.push_back({"no EOF record", f, true, false, 2});
  }
  {
    auto f = good;
    const std::size_t at = offset_of_record(f, 2);
    std::vector<std::uint8_t> header(f.begin(), f.begin() + 108);
    // Takes out the 12-byte SetBkMode and puts a copy of the file's own header in its place.
    f.erase(f.begin() + static_cast<std::ptrdiff_t>(at), f.begin() + static_cast<std::ptrdiff_t>(at + 12));
    f.insert(f.begin() + static_cast<std::ptrdiff_t>(at), header.begin(), header.end());
    cases.push_back({"a second header", f, true, true, 1});
  }
  cases.push_back({"object index out of range", with_broken_record(record(kSelectObject, {9})), true, true, 1});
  cases.push_back({"object index 0", with_broken_record(record(kCreateBrushIndirect, {0, 0, 0, 0})), true, true, 1});
  // Index 4 equals the table size, the first index past the valid ones.
  cases.push_back({"delete out of range", with_broken_record(record(kDeleteObject, {4})), true, true, 1});
  {
    RecordBuilder outside(kStretchDIBits);
    outside.rect({0, 0, 9, 9}).i32(0).i32(0).i32(0).i32(0).i32(2).i32(2);
    // The fixed fields end at 80, where the 40-byte bitmap header starts. Its place is valid; just
    // the offset of the bits, 4000, lies beyond this 136-byte record.
    outside.u32(80).u32(40).u32(4000).u32(16).u32(0).u32(platform::kSrcCopy).i32(10).i32(10);  // bits beyond the record
    outside.u32(40).i32(2).i32(2).u16(1).u16(24).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    cases.push_back({"DIB bits outside the record", with_broken_record(std::move(outside)), true, true, 1});
    RecordBuilder header_outside(kStretchDIBits);
    header_outside.rect({0, 0, 9, 9}).i32(0).i32(0).i32(0).i32(0).i32(2).i32(2);
    // In 32 bits 0xFFFFFFF0 + 40 wraps to 24, which would look like an end inside the record; the
    // bounds check must not add that way.
    header_outside.u32(0xFFFFFFF0u).u32(40).u32(80).u32(16).u32(0).u32(platform::kSrcCopy).i32(10).i32(10);
    for (int i = 0; i < 4; ++i) header_outside.u32(0);
    cases.push_back({"DIB header outside the record", with_broken_record(std::move(header_outside)), true, true, 1});
  }
  {
    RecordBuilder many(kPolygon);
    // At 8 bytes a point, 0x40000000 points need 2^33 bytes, which is 0 when cut to 32 bits. The
    // record holds two points.
    many.rect({0, 0, 9, 9}).u32(0x40000000u).i32(0).i32(0).i32(5).i32(5);
    cases.push_back({"more points than the record holds", with_broken_record(std::move(many)), true, true, 1});
    RecordBuilder figures(kPolyPolygon16);
    // Two figures of 2 points each need 4 points, while the total says 3 and three follow.
    figures.rect({0, 0, 9, 9}).u32(2).u32(3).u32(2).u32(2).u16(0).u16(0).u16(1).u16(1).u16(2).u16(2);
    cases.push_back({"figure counts that do not add up", with_broken_record(std::move(figures)), true, true, 1});
  }
  {
    RecordBuilder text(kExtTextOutW);
    // The string offset 76 is exactly where this record ends, so not one of the 1000 characters is
    // there.
    text.rect({0, 0, 9, 9}).u32(1).f32(0).f32(0).i32(0).i32(0).u32(1000).u32(76).u32(0).rect({0, 0, 0, 0}).u32(0);
    cases.push_back({"text longer than its record", with_broken_record(std::move(text)), true, true, 1});
  }
  {
    RecordBuilder gradient(kGradientFill);
    // Claims 1000 vertices of 16 bytes each and ends before the first.
    gradient.rect({0, 0, 9, 9}).u32(1000).u32(1).u32(0);
    cases.push_back({"gradient vertices beyond the record", with_broken_record(std::move(gradient)), true, true, 1});
    RecordBuilder shapes(kGradientFill);
    // Triangles take 12 bytes each, so 0x40000000 of them also come to 0 in 32-bit arithmetic.
    shapes.rect({0, 0, 9, 9}).u32(0).u32(0x40000000u).u32(2);
    cases.push_back({"gradient triangles beyond the record", with_broken_record(std::move(shapes)), true, true, 1});
    RecordBuilder corner(kGradientFill);
    corner.rect({0, 0, 9, 9}).u32(2).u32(1).u32(0);
    for (int i = 0; i < 2; ++i) corner.i32(i * 5).i32(i * 5).u32(0).u32(0);
    corner.u32(0).u32(7);  // no vertex 7: the rectangle is passed over
    cases.push_back({"gradient corner not among the vertices", with_broken_record(std::move(corner)), true, false, 2});
  }
  for (const std::uint32_t type : {kMaskBlt, kPlgBlt}) {
    RecordBuilder blit(type);
    blit.rect({0, 0, 9, 9});
    // `fixed` is the length of the record's fixed fields and `bmi` the place of the source
    // bitmap's header offset, both counted from the start of the record, its 8-byte head included.
    const std::size_t fixed = type == kMaskBlt ? 128 : 140, bmi = type == kMaskBlt ? 84 : 96;
    while (blit.size() < bmi) blit.u32(0);
    blit.u32(0x7FFFFFF0u).u32(40);  // the bitmap's header far past the record
    while (blit.size() < fixed) blit.u32(0);
    cases.push_back({type == kMaskBlt ? "MaskBlt bitmap outside the record" : "PlgBlt bitmap outside the record",
                     with_broken_record(std::move(blit)), true, true, 1});
  }
  {
    RecordBuilder region(kExtSelectClipRgn);
    // The 48 bytes of region data hold a 32-byte region header and one 16-byte rectangle, while
    // the count claims 1000.
    region.u32(48).u32(1).u32(32).u32(1).u32(1000).u32(16).rect({0, 0, 1, 1}).rect({0, 0, 1, 1});
    cases.push_back({"region with more rectangles than bytes", with_broken_record(std::move(region)), true, true, 1});
  }
  return cases;
}

TEST(EmfBrokenFiles, StopAtTheFirstMalformedRecord) {
  for (const BrokenCase& c : broken_cases()) {
    LoggingCanvas canvas;
    const PlayOutcome outcome = play(c.file, canvas, {0, 0, 100, 100});
    EXPECT_EQ(outcome.header_ok, c.header_ok) << c.name;
    EXPECT_EQ(outcome.malformed, c.malformed) << c.name;
    EXPECT_EQ(canvas.of(Kind::Fill).size(), c.fills) << c.name;
  }
}

// A bitmap whose header claims 65536 × 65536 pixels (4 billion) is refused
// before anything is allocated; it is passed over, not drawn.
TEST(EmfBrokenFiles, HugeBitmapClaimsAreRefused) {
  // Besides sizes that are too large, the claims include a negative width and a zero height.
  struct Claim {
    std::int32_t width, height;
  } claims[] = {{65536, 65536}, {1, 40000}, {9000, 9000}, {-5, 5}, {5, 0}};
  for (const Claim& claim : claims) {
    RecordBuilder huge(kStretchDIBits);
    huge.rect({0, 0, 9, 9}).i32(0).i32(0).i32(0).i32(0).i32(claim.width).i32(claim.height);
    // The offsets and lengths are right: the header at 80, 16 bytes of bits at 120. The record is
    // thus well formed and just its bitmap is refused, so playing goes on to the second rectangle.
    huge.u32(80).u32(40).u32(120).u32(16).u32(0).u32(platform::kSrcCopy).i32(10).i32(10);
    huge.u32(40).i32(claim.width).i32(claim.height).u16(1).u16(24).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    huge.u32(0).u32(0).u32(0).u32(0);
    LoggingCanvas canvas;
    const PlayOutcome outcome = play(with_broken_record(std::move(huge)), canvas, {0, 0, 100, 100});
    EXPECT_FALSE(outcome.malformed) << claim.width << "x" << claim.height;
    EXPECT_TRUE(canvas.of(Kind::Image).empty()) << claim.width << "x" << claim.height;
    EXPECT_EQ(canvas.of(Kind::Fill).size(), 2u) << claim.width << "x" << claim.height;
  }
}

// Gradients and blits that claim more pixels than the player composes
// are passed over, not drawn.
TEST(EmfBrokenFiles, HugeComposedBitmapsArePassedOver) {
  RecordBuilder gradient(kGradientFill);
  gradient.rect({0, 0, 9, 9}).u32(2).u32(1).u32(1);
  // The corners lie 2,000,000 units apart each way, and the rectangle below names two vertices
  // that exist, so its size is the reason to pass it over.
  gradient.i32(-1000000).i32(-1000000).u32(0).u32(0).i32(1000000).i32(1000000).u32(0xFF00FF00u).u32(0);
  gradient.u32(0).u32(1);
  RecordBuilder mask_blt(kMaskBlt);
  // A 1 × 1 source is stretched to 30000 × 30000, 900 million pixels: the source is small and
  // valid, the result is not.
  mask_blt.rect({0, 0, 9, 9}).i32(0).i32(0).i32(30000).i32(30000).u32(0xAACC0020u);
  while (mask_blt.size() < 84) mask_blt.u32(0);
  // The bitmap header follows the 128 bytes of fixed fields, and its single padded row of 4 bytes
  // follows at 168.
  mask_blt.u32(128).u32(40).u32(168).u32(4);
  while (mask_blt.size() < 128) mask_blt.u32(0);
  mask_blt.u32(40).i32(1).i32(1).u16(1).u16(24).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
  RecordBuilder both[] = {std::move(gradient), std::move(mask_blt)};
  for (RecordBuilder& huge : both) {
    LoggingCanvas canvas;
    const PlayOutcome outcome = play(with_broken_record(std::move(huge)), canvas, {0, 0, 100, 100});
    EXPECT_FALSE(outcome.malformed);
    EXPECT_TRUE(canvas.of(Kind::Image).empty());
    EXPECT_EQ(canvas.of(Kind::Fill).size(), 2u);
  }
}

// Source regions at the far ends of the integers (found by the fuzz
// target) are passed over without arithmetic overflow.
TEST(EmfBrokenFiles, SourceRegionsFarOutsideAreIgnored) {
  // Source x, y, width and height. 2147483647 + 2 does not fit in 32 bits, and INT32_MIN has no
  // positive counterpart, so neither adding the size nor negating it may be done in that type.
  const std::int32_t extremes[][4] = {{0, -2147483626, 2, 2}, {2147483647, 0, 2, 2}, {0, 0, INT32_MIN, 2}, {0, 0, 2, INT32_MIN}};
  for (const auto& e : extremes) {
    RecordBuilder far(kStretchDIBits);
    far.rect({0, 0, 9, 9}).i32(0).i32(0).i32(e[0]).i32(e[1]).i32(e[2]).i32(e[3]);
    // The destination width is INT32_MIN as well, so mirroring by negation meets the same limit on
    // the target side.
    far.u32(80).u32(40).u32(120).u32(16).u32(0).u32(platform::kSrcCopy).i32(INT32_MIN).i32(10);
    far.u32(40).i32(2).i32(2).u16(1).u16(24).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    LoggingCanvas canvas;
    const PlayOutcome outcome = play(with_broken_record(std::move(far)), canvas, {0, 0, 100, 100});
    EXPECT_FALSE(outcome.malformed) << e[0] << "," << e[1];
    EXPECT_TRUE(canvas.of(Kind::Image).empty()) << e[0] << "," << e[1];
    EXPECT_EQ(canvas.of(Kind::Fill).size(), 2u);
  }
}

TEST(EmfFileReader, HeaderFields) {
  const std::vector<std::uint8_t> file = emf_file({}, {512, 384}, 3);
  const std::optional<Header> header = read_header(file);
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->bounds, (platform::Rect{0, 0, 512, 384}));
  EXPECT_EQ(header->bytes, file.size());
  // With no records given, the header and EOF are the two that are counted.
  EXPECT_EQ(header->records, 2u);
  EXPECT_EQ(header->handles, 3u);
  // 1920 pixels over 508 mm and 1440 over 381 mm both make 96 per inch, the resolution behind the
  // frame below; 384 pixels are 101.6 mm, hence 10160.
  EXPECT_EQ(header->device, (platform::Size{1920, 1440}));
  EXPECT_EQ(header->millimetres, (platform::Size{508, 381}));
  // 512 pixels at 96 per inch are 135.467 mm, cut to hundredths.
  EXPECT_EQ(header->frame, (platform::Rect{0, 0, 13546, 10160}));
}

}  // namespace
}  // namespace orvik
