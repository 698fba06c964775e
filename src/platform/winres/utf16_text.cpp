/*
 * Converts text between UTF-8 and UTF-16 one character at a time, putting U+FFFD where no
 * character can be formed instead of failing. Towards UTF-16, decode_utf8 tells the loop how many
 * bytes to move on; towards UTF-8, the loop joins surrogate pairs itself and append_utf8 writes
 * the result. Neither direction keeps state between calls.
 */
#include "platform/winres/utf16_text.h"

namespace orvik::platform::winres {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kBeyondBasicPlane = 0x10000;

bool is_high_surrogate(char16_t unit) { return unit >= kHighSurrogates && unit < kLowSurrogates; }
bool is_low_surrogate(char16_t unit) { return unit >= kLowSurrogates && unit <= 0xDFFF; }

void append_utf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // U+20AC takes this branch and becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The character at `at` and the bytes it takes; U+FFFD and 1 byte where no
// complete sequence starts.
char32_t decode_utf8(std::string_view text, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  length = 1;
  if (lead < 0x80) return lead;
  char32_t code = 0;
  // The lead's top bits give the length, and the bits left over start the code. A continuation
  // byte matches none of the three, keeps length 1 and so fails the test below.
  if ((lead >> 5) == 0x6) {
    length = 2, code = lead & 0x1F;
  } else if ((lead >> 4) == 0xE) {
    length = 3, code = lead & 0x0F;
  } else if ((lead >> 3) == 0x1E) {
    length = 4, code = lead & 0x07;
  }
  bool valid = length > 1 && at + length <= text.size();
  for (std::size_t k = 1; valid && k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    valid = (next >> 6) == 0x2;
    code = (code << 6) | (next & 0x3F);
  }
  if (valid) return code;
  // Only the lead is given up, so reading resumes at the next byte: E2 82 41 gives U+FFFD twice
  // and then "A".
  length = 1;
  return kReplacement;
}

}  // namespace

std::u16string utf16_from_utf8(std::string_view text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const char32_t code = decode_utf8(text, i, length);
    if (code >= kBeyondBasicPlane) {
      // U+1F600 leaves 0xF600, split into 0x3D and 0x200, which makes D83D DE00.
      out.push_back(static_cast<char16_t>(kHighSurrogates + ((code - kBeyondBasicPlane) >> 10)));
      out.push_back(static_cast<char16_t>(kLowSurrogates + ((code - kBeyondBasicPlane) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
  return out;
}

std::string utf8_from_utf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (is_high_surrogate(unit) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
      append_utf8(out, kBeyondBasicPlane + ((unit - kHighSurrogates) << 10) + (text[i + 1] - kLowSurrogates));
      // Passes over the low half, which would otherwise come out as a U+FFFD of its own.
      ++i;
    } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
      append_utf8(out, kReplacement);
    } else {
      append_utf8(out, unit);
    }
  }
  return out;
}

}  // namespace orvik::platform::winres
