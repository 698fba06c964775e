#include "platform/posix/png_text.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace orvik::platform::posix {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Length, type and CRC around each chunk's data.
constexpr std::size_t kChunkOverhead = 12;
constexpr std::size_t kMaxKeyword = 79;

std::uint32_t big_endian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void put_big_endian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t crc_of(const std::uint8_t* type_and_data, std::size_t size) {
  return static_cast<std::uint32_t>(::crc32(0, type_and_data, static_cast<uInt>(size)));
}

bool type_is(const std::uint8_t* p, const char (&type)[5]) { return std::equal(p, p + 4, type); }

}  // namespace

std::optional<PngText> read_png_text(std::span<const std::uint8_t> png) {
  if (png.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), png.begin()))
    return std::nullopt;
  PngText text;
  std::size_t at = kSignature.size();
  for (bool first = true;; first = false) {
    // The head given may end anywhere: what was whole before that counts.
    if (png.size() - at < kChunkOverhead) return first ? std::nullopt : std::optional<PngText>(text);
    const std::uint32_t length = big_endian(png.data() + at);
    const std::uint8_t* type = png.data() + at + 4;
    if (length > png.size() - at - kChunkOverhead) return first ? std::nullopt : std::optional<PngText>(text);
    if (first != type_is(type, "IHDR")) return std::nullopt;
    if (type_is(type, "IDAT") || type_is(type, "IEND")) return text;
    const std::uint8_t* data = type + 4;
    if (crc_of(type, 4 + std::size_t{length}) != big_endian(data + length)) return std::nullopt;
    if (type_is(type, "tEXt")) {
      const std::uint8_t* end = data + length;
      const std::uint8_t* zero = std::find(data, end, 0);
      if (zero != end) text.emplace_back(std::string(data, zero), std::string(zero + 1, end));
    }
    at += kChunkOverhead + length;
  }
}

std::optional<std::string> png_text_value(const PngText& text, const std::string& key) {
  for (const auto& [k, v] : text)
    if (k == key) return v;
  return std::nullopt;
}

std::vector<std::uint8_t> with_png_text(std::span<const std::uint8_t> png, const PngText& text) {
  constexpr std::size_t ihdr_end = kSignature.size() + kChunkOverhead + 13;
  if (png.size() < ihdr_end || !std::equal(kSignature.begin(), kSignature.end(), png.begin()) ||
      big_endian(png.data() + 8) != 13 || !type_is(png.data() + 12, "IHDR"))
    return {};
  std::vector<std::uint8_t> out(png.begin(), png.begin() + ihdr_end);
  for (const auto& [key, value] : text) {
    if (key.empty() || key.size() > kMaxKeyword || key.find('\0') != std::string::npos) return {};
    put_big_endian(out, static_cast<std::uint32_t>(key.size() + 1 + value.size()));
    const std::size_t type_at = out.size();
    out.insert(out.end(), {'t', 'E', 'X', 't'});
    out.insert(out.end(), key.begin(), key.end());
    out.push_back(0);
    out.insert(out.end(), value.begin(), value.end());
    put_big_endian(out, crc_of(out.data() + type_at, out.size() - type_at));
  }
  out.insert(out.end(), png.begin() + ihdr_end, png.end());
  return out;
}

}  // namespace orvik::platform::posix
