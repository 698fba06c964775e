/*
 * Checks how PNG tEXt chunks are read and written, using small PNGs put together in memory. The
 * byte helpers build single chunks, the constants and each case join those chunks into a file, and
 * some cases cut or spoil a piece on purpose. Reading is judged by the key and value pairs that
 * come back, writing by the exact output bytes, and a refused write by an empty result.
 */
#include "platform/posix/png_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orvik::platform::posix {
namespace {

// PNG pieces built by hand, with a CRC computed here bit by bit.
std::uint32_t crc_of(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char b : bytes) {
    crc ^= b;
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is mixed in only for a set bit, without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

std::string be32(std::uint32_t v) {
  // The braces choose the constructor that takes a list of characters, so zero bytes are kept:
  // be32(1) is 00 00 00 01.
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string chunk(const std::string& type, const std::string& data) {
  // The length counts the data alone, while the CRC covers type and data but not the length. With
  // empty data the chunk is still 12 bytes.
  return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc_of(type + data));
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
// The count of 5 keeps the trailing zero bytes, which a bare literal would lose. The data is 13
// bytes and the chunk 25, so a cut to 20 bytes loses the last data byte and the CRC.
const std::string kHeader = chunk("IHDR", be32(1) + be32(1) + std::string("\x08\x02\0\0\0", 5));
const std::string kData = chunk("IDAT", "pixels");
const std::string kEnd = chunk("IEND", "");

// The span only borrows the string's bytes, so the string must outlive every use of it.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string text(const std::string& key, const std::string& value) {
  // The separator is built by count because a "\0" literal would append nothing. text("k", "v")
  // holds 3 data bytes, so its first 10 bytes end just after the separator.
  return chunk("tEXt", key + std::string(1, '\0') + value);
}

// No value means the file is refused, an empty list that it is accepted without text. A chunk
// running past the end keeps the pairs read before it, but a complete chunk with a wrong CRC
// refuses everything: there 11 bytes keep length, type and data, and XXXX replaces the CRC.
TEST(PngText, ReadsTheTextChunksBeforeThePixels) {
  const PngText thumb = {{"Thumb::URI", "file:///a%20b.png"}, {"Thumb::MTime", "1700000000"}};
  struct Case {
    const char* name;
    std::string png;
    std::optional<PngText> expected;
  } cases[] = {
      {"two texts", kSignature + kHeader + text("Thumb::URI", "file:///a%20b.png") + text("Thumb::MTime", "1700000000") +
                        kData + kEnd,
       thumb},
      {"other chunks between", kSignature + kHeader + chunk("gAMA", be32(45455)) + text("k", "v") + kData, PngText{{"k", "v"}}},
      {"text after the pixels is not looked for", kSignature + kHeader + kData + text("late", "x") + kEnd, PngText{}},
      {"empty value, value with zero bytes", kSignature + kHeader + text("a", "") + text("b", std::string("x\0y", 3)) + kData,
       PngText{{"a", ""}, {"b", std::string("x\0y", 3)}}},
      {"no keyword end: skipped", kSignature + kHeader + chunk("tEXt", "nozero") + kData, PngText{}},
      {"head only, cut between chunks", kSignature + kHeader + text("k", "v"), PngText{{"k", "v"}}},
      {"cut inside a chunk", kSignature + kHeader + text("a", "b") + text("k", "v").substr(0, 10), PngText{{"a", "b"}}},
      {"cut inside the header", kSignature + kHeader.substr(0, 20), std::nullopt},
      {"wrong crc", kSignature + kHeader + chunk("tEXt", std::string("k\0v", 3)).substr(0, 11) + "XXXX" + kData, std::nullopt},
      {"length past the end", kSignature + kHeader + be32(0xFFFFFFF0) + "tEXt" + "k" + kData, PngText{}},
      {"no signature", kHeader + kData, std::nullopt},
      {"signature only", kSignature, std::nullopt},
      {"first chunk not IHDR", kSignature + text("k", "v") + kHeader + kData, std::nullopt},
      {"second IHDR", kSignature + kHeader + kHeader + kData, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(read_png_text(bytes_of(c.png)), c.expected) << c.name;
}

TEST(PngText, AddedTextStandsRightAfterTheHeaderAndReadsBack) {
  const std::string plain = kSignature + kHeader + kData + kEnd;
  const PngText added = {{"Thumb::URI", "file:///%E8%A1%A8.png"}, {"Thumb::MTime", "12"}};
  const std::vector<std::uint8_t> out = with_png_text(bytes_of(plain), added);
  const std::string expected =
      kSignature + kHeader + text("Thumb::URI", "file:///%E8%A1%A8.png") + text("Thumb::MTime", "12") + kData + kEnd;
  EXPECT_EQ(std::string(out.begin(), out.end()), expected);
  EXPECT_EQ(png_text_value(added, "Thumb::MTime"), "12");
  // A key that is not in the list answers nothing rather than an empty string.
  EXPECT_EQ(png_text_value(added, "Thumb::Size"), std::nullopt);
}

// One bad key refuses the whole write. A zero inside a key would end it early: "a\0b" with value
// "v" would read back as key "a" with value "b\0v".
TEST(PngText, RefusesWhatItCannotWriteSoundly) {
  const std::string plain = kSignature + kHeader + kData + kEnd;
  struct Case {
    const char* name;
    std::string png;
    PngText text;
  } cases[] = {
      {"empty key", plain, {{"", "v"}}},
      {"key of 80 bytes", plain, {{std::string(80, 'k'), "v"}}},
      {"zero in the key", plain, {{std::string("a\0b", 3), "v"}}},
      {"not a png", "GIF89a" + kData, {{"k", "v"}}},
      {"no header first", kSignature + kData, {{"k", "v"}}},
  };
  for (const Case& c : cases) EXPECT_TRUE(with_png_text(bytes_of(c.png), c.text).empty()) << c.name;
  // 79 bytes is the longest key accepted, and this success also shows that the plain PNG is not
  // what causes the key refusals above.
  EXPECT_FALSE(with_png_text(bytes_of(plain), {{std::string(79, 'k'), "v"}}).empty());
}

}  // namespace
}  // namespace orvik::platform::posix
