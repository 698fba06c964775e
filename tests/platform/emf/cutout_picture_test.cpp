// Pictures with transparent parts turned into a clip shape and one opaque
// bitmap: which pixels count as opaque, how rows group into rectangles,
// what colours the bitmap holds, and where the shape lands when stretched.
#include "platform/emf/cutout_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvik::platform::emf {
namespace {

// Pictures drawn in characters: '.' clear, 'h' half transparent (alpha
// 128, premultiplied red), 'f' faint (alpha 127), 'R', 'G', 'B' opaque.
std::vector<std::uint32_t> pixels_of(const std::vector<std::string>& rows) {
  std::vector<std::uint32_t> out;
  for (const std::string& row : rows)
    for (const char c : row) switch (c) {
        case 'h':
          out.push_back(0x80800000);
          break;
        case 'f':
          out.push_back(0x7F7F0000);
          break;
        case 'R':
          out.push_back(0xFFFF0000);
          break;
        case 'G':
          out.push_back(0xFF00FF00);
          break;
        case 'B':
          out.push_back(0xFF0000FF);
          break;
        default:
          out.push_back(0);
          break;
      }
  return out;
}

CutoutPicture cutout(const std::vector<std::string>& rows) {
  return make_cutout(pixels_of(rows),
                     {static_cast<std::int32_t>(rows[0].size()), static_cast<std::int32_t>(rows.size())});
}

// The bitmap's colour at (x, y) from the top, as 0xRRGGBB.
std::uint32_t colour_at(const CutoutPicture& picture, std::int32_t x, std::int32_t y) {
  const std::size_t stride = (static_cast<std::size_t>(picture.size.width) * 3 + 3) / 4 * 4;
  const std::uint8_t* p = picture.bits.data() + static_cast<std::size_t>(picture.size.height - 1 - y) * stride + 3 * x;
  return (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

TEST(CutoutPicture, OpaqueRunsBecomeRectanglesSharedByLikeRows) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<Rect> opaque;
  } const cases[] = {
      {"nothing opaque", {"....", "ffff"}, {}},
      {"all opaque", {"RRR", "GGG"}, {{0, 0, 3, 2}}},
      {"half transparent counts, fainter does not", {"hf.h"}, {{0, 0, 1, 1}, {3, 0, 4, 1}}},
      {"like rows share, a change starts anew",
       {".RR.", ".GG.", "R..R", "R..R", ".BB."},
       {{1, 0, 3, 2}, {0, 2, 1, 4}, {3, 2, 4, 4}, {1, 4, 3, 5}}},
      {"a clear row ends the rectangles above", {"RR", "..", "RR"}, {{0, 0, 2, 1}, {0, 2, 2, 3}}},
  };
  for (const Case& c : cases) EXPECT_EQ(cutout(c.rows).opaque, c.opaque) << c.what;
}

TEST(CutoutPicture, TheBitmapHoldsStraightColoursAndFillsClearPixelsFromTheirRow) {
  const CutoutPicture picture = cutout({"..R.B..", "h......", "......."});
  ASSERT_EQ(picture.info.size(), 40u);
  EXPECT_EQ(picture.info[14], 24);          // bits per pixel
  EXPECT_EQ(picture.bits.size(), 24u * 3);  // rows of 21 bytes padded to 24
  struct Case {
    std::int32_t x, y;
    std::uint32_t colour;
  } const cases[] = {
      {2, 0, 0xFF0000}, {4, 0, 0x0000FF},                    // opaque pixels as they are
      {0, 0, 0xFF0000}, {3, 0, 0xFF0000},                    // clear ones from the nearest, the left one on a tie
      {5, 0, 0x0000FF}, {6, 0, 0x0000FF}, {0, 1, 0xFF0000},  // half transparent red, made straight again
      {6, 1, 0xFF0000}, {3, 2, 0x000000},                    // a row with nothing opaque
  };
  for (const Case& c : cases) EXPECT_EQ(colour_at(picture, c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST(CutoutPicture, AreasLandWhereTheStretchedPixelsDo) {
  const CutoutPicture picture = cutout({"R..", "...", "..R"});
  struct Case {
    const char* what;
    Rect dest;
    std::vector<Rect> placed;
  } const cases[] = {
      {"own size, moved", {10, 20, 13, 23}, {{10, 20, 11, 21}, {12, 22, 13, 23}}},
      {"enlarged four times", {0, 0, 12, 12}, {{0, 0, 4, 4}, {8, 8, 12, 12}}},
      {"enlarged unevenly: edges round down", {0, 0, 10, 5}, {{0, 0, 3, 1}, {6, 3, 10, 5}}},
      {"reduced until a pixel has no width", {0, 0, 2, 2}, {{1, 1, 2, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(placed_areas(picture, c.dest), c.placed) << c.what;
}

TEST(CutoutPicture, NoPictureFromTooFewPixelsOrNoSize) {
  EXPECT_TRUE(make_cutout(std::vector<std::uint32_t>(5, 0xFFFFFFFF), {3, 2}).info.empty());
  EXPECT_TRUE(make_cutout({}, {0, 0}).info.empty());
  EXPECT_TRUE(make_cutout(std::vector<std::uint32_t>(4, 0), {-2, -2}).info.empty());
}

}  // namespace
}  // namespace orvik::platform::emf
