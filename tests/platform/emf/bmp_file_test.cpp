// BMP files read into checked DIB views: good files of each layout, and
// broken ones that must give nothing rather than a view past their bytes.
#include "platform/emf/bmp_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace orvik::platform::emf {
namespace {

// The defaults make a 78-byte file: 14 bytes of file header, 40 of DIB header, then two rows of 9
// bytes padded to 12.
struct BmpShape {
  std::int32_t width = 3, height = 2;  // a negative height is top-down
  std::uint16_t bits = 24;
  std::uint32_t header = 40;
  std::uint32_t palette = 0;  // colour table entries
  std::uint32_t gap = 0;      // bytes between the colour table and the pixels
};

// Copies in the host's byte order, which must be little-endian to match the file format. `at` may
// be unaligned, but `at` + 4 must lie within the vector.
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) { std::memcpy(out.data() + at, &v, 4); }

// A file of `shape` whose pixel bytes count up from 1, so that rows show
// where the view finds them.
std::vector<std::uint8_t> bmp(const BmpShape& shape) {
  const std::size_t stride = dib_stride(shape.width, shape.bits);
  const std::size_t rows = static_cast<std::size_t>(shape.height < 0 ? -shape.height : shape.height);
  // A colour table entry takes 4 bytes. Width 4, height 3, 8 bits, 2 entries and a gap of 10 put
  // the pixels at 14 + 40 + 8 + 10 = 72.
  const std::size_t offset = kBmpFileHeaderSize + shape.header + 4 * shape.palette + shape.gap;
  std::vector<std::uint8_t> out(offset + stride * rows, 0);
  out[0] = 'B', out[1] = 'M';
  put32(out, 2, static_cast<std::uint32_t>(out.size()));
  put32(out, 10, static_cast<std::uint32_t>(offset));
  put32(out, 14, shape.header);
  put32(out, 18, static_cast<std::uint32_t>(shape.width));
  put32(out, 22, static_cast<std::uint32_t>(shape.height));
  // The plane count, a 16-bit field whose high byte is already zero; the bit count follows at 28.
  out[26] = 1;
  std::memcpy(out.data() + 28, &shape.bits, 2);
  // The number of colours used. An 8-bit picture with 0 here would mean a full table of 256
  // entries.
  put32(out, 46, shape.palette);
  // The largest shape below has 32 pixel bytes, so the values don't wrap and the first stored byte
  // is the one holding 1.
  for (std::size_t i = offset; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(i - offset + 1);
  return out;
}

TEST(BmpFile, ReadsTheDibBehindTheFileHeader) {
  struct Case {
    const char* what;
    BmpShape shape;
    bool bottom_up;
    std::size_t palette_entries;
  } const cases[] = {
      {"24-bit, bottom-up", {}, true, 0},
      {"24-bit, top-down", {3, -2}, false, 0},
      {"8-bit with a colour table", {5, 4, 8, 40, 16}, true, 16},
      {"32-bit", {2, 2, 32}, true, 0},
      {"a larger header", {3, 2, 24, 124}, true, 0},
      {"pixels some way after the colour table", {4, 3, 8, 40, 2, 10}, true, 2},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> file = bmp(c.shape);
    const std::optional<BmpPicture> picture = read_bmp_file(file);
    ASSERT_TRUE(picture) << c.what;
    const DibView& dib = picture->pixels;
    EXPECT_EQ(dib.width, c.shape.width) << c.what;
    EXPECT_EQ(dib.height, c.shape.height < 0 ? -c.shape.height : c.shape.height) << c.what;
    EXPECT_EQ(dib.bottom_up, c.bottom_up) << c.what;
    EXPECT_EQ(dib.bit_count, c.shape.bits) << c.what;
    EXPECT_EQ(dib.palette_entries(), c.palette_entries) << c.what;
    EXPECT_EQ(picture->header_size, c.shape.header) << c.what;
    // The first stored row is the bottom one of a bottom-up picture.
    const std::int32_t first_stored = c.bottom_up ? dib.height - 1 : 0;
    // The pixels run to the end of the file, so the first stored row starts bits.size() bytes
    // before it. The view points into `file`, which must therefore outlive it.
    EXPECT_EQ(dib.row(first_stored), file.data() + file.size() - dib.bits.size()) << c.what;
    EXPECT_EQ(dib.row(first_stored)[0], 1) << c.what;
    EXPECT_EQ(dib.bits.data() + dib.bits.size(), file.data() + file.size()) << c.what;
  }
}

TEST(BmpFile, BrokenFilesGiveNothing) {
  const std::vector<std::uint8_t> good = bmp({});
  // Copies the good file and overwrites the four bytes at `at`, so each such case differs from a
  // readable file in that field alone.
  const auto with = [&](std::size_t at, std::uint32_t value) {
    std::vector<std::uint8_t> file = good;
    put32(file, at, value);
    return file;
  };
  // The good file has its pixels at 54 and is 78 bytes long. The patched offsets are 10 for the
  // pixel start, 14 for the header size, 18 for the width, 26 for planes and bit count together,
  // and 30 for the compression. At 26 the low half keeps one plane while the high half becomes 7
  // bits.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  } const cases[] = {
      {"empty", {}},
      {"only the signature", {'B', 'M'}},
      {"another signature",
       [&] {
         std::vector<std::uint8_t> file = good;
         file[1] = 'A';
         return file;
       }()},
      {"file header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 14)},
      {"pixels said to start inside the file header", with(10, 6)},
      {"pixels said to start past the end", with(10, static_cast<std::uint32_t>(good.size() + 1))},
      {"pixels said to start before the header ends", with(10, 30)},
      {"rows cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"a header size past the pixels' start", with(14, 400)},
      {"a width beyond the largest side", with(18, 40000)},
      {"no width", with(18, 0)},
      {"an odd bit count", with(26, 7u << 16 | 1)},
      {"compressed", with(30, 1)},
  };
  for (const Case& c : cases) EXPECT_FALSE(read_bmp_file(c.file)) << c.what;
}

}  // namespace
}  // namespace orvik::platform::emf
