// Building small WMF files record by record for the player's tests.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvik::testing {

struct Wmf {
  std::vector<std::uint8_t> bytes;

  Wmf& word(std::uint16_t w) {
    bytes.push_back(static_cast<std::uint8_t>(w));
    bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    return *this;
  }
  Wmf& dword(std::uint32_t d) { return word(static_cast<std::uint16_t>(d)).word(static_cast<std::uint16_t>(d >> 16)); }
  // A record whose size word says what its parameters hold.
  Wmf& record(std::uint16_t function, const std::vector<std::uint16_t>& params) {
    dword(static_cast<std::uint32_t>(params.size() + 3)).word(function);
    for (std::uint16_t p : params) word(p);
    return *this;
  }
  Wmf& append(const Wmf& other) {
    bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
    return *this;
  }
};

// The metafile header of a memory metafile.
inline Wmf wmf_header(std::uint16_t type = 1, std::uint16_t words = 9) {
  Wmf f;
  f.word(type).word(words).word(0x0300).dword(0).word(4).dword(0).word(0);
  return f;
}

// `text` as the words a record stores it in, padded with a zero byte.
inline std::vector<std::uint16_t> text_words(std::string_view text) {
  std::vector<std::uint16_t> words;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const auto low = static_cast<std::uint8_t>(text[i]);
    const auto high = i + 1 < text.size() ? static_cast<std::uint8_t>(text[i + 1]) : std::uint8_t{0};
    words.push_back(static_cast<std::uint16_t>(low | high << 8));
  }
  return words;
}

// Words one after another.
inline std::vector<std::uint16_t> joined(std::initializer_list<std::vector<std::uint16_t>> parts) {
  std::vector<std::uint16_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace orvik::testing
