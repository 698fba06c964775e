/*
 * Sorts paths by their extension using string work alone, without touching the disk. The path is
 * cut to its leaf, the leaf to its extension, and the extension is looked up in a fixed list
 * without regard to case. UpperCased stands apart from that chain and steps through multibyte text
 * by whole characters.
 */
#include "thumbs/item_kind.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "files/letter_case.h"
#include "files/multibyte.h"

namespace orvik {
namespace {

// Entries must be lower case, since the lookup lowers only the extension it is given.
constexpr std::array<std::string_view, 14> kPictureExtensions = {
    "bmp", "tga", "ajp", "prw", "jpg", "pcx", "ppm", "pgm", "pbm", "png", "tif", "epx", "epp", "itx"};
constexpr std::array<std::string_view, 2> kMetafileExtensions = {"emf", "wmf"};

template <std::size_t N>
bool lower_case_in(const std::string& extension, const std::array<std::string_view, N>& list) {
  const std::string lower = to_lower(extension);
  return std::find(list.begin(), list.end(), lower) != list.end();
}

}  // namespace

std::string LeafName(const std::string& text) {
  std::size_t at = rfind_single_byte(text, '\\');
  // A slash counts only when there is no backslash at all: "a\b/c.png" gives the leaf "b/c.png".
  if (at == std::string::npos) at = rfind_single_byte(text, '/');
  if (at == std::string::npos) return LEAF_MASK;
  return text.substr(at + 1);
}

std::string ExtensionOf(const std::string& path) {
  const std::string leaf = LeafName(path);
  if (leaf.empty() || leaf == " " || leaf == LEAF_MASK) return leaf;
  const std::size_t dot = rfind_single_byte(leaf, '.');
  return dot == std::string::npos ? std::string() : leaf.substr(dot + 1);
}

bool IsImageType(const std::string& path) { return IsImageExtension(ExtensionOf(path)); }

bool IsMetafileType(const std::string& path) { return IsMetafileExtension(ExtensionOf(path)); }

bool IsImageExtension(const std::string& extension) { return lower_case_in(extension, kPictureExtensions); }

bool IsMetafileExtension(const std::string& extension) { return lower_case_in(extension, kMetafileExtensions); }

std::string UpperCased(const std::string& text) {
  std::string upper = text;
  const bool shift_jis = active_code_page() == kCodePageShiftJis;
  for (std::size_t i = 0; i < upper.size();) {
    const std::size_t length = char_length(upper, i);
    // The length test spares double-byte characters, whose trail byte can have the same value as a
    // letter from a to z.
    if (length == 1 && upper[i] >= 'a' && upper[i] <= 'z') upper[i] = static_cast<char>(upper[i] - 'a' + 'A');
    // The run time's multibyte upper-casing raises the full-width letters
    // of Shift-JIS too: 0x8281-0x829A become 0x8260-0x8279.
    if (length == 2 && shift_jis && upper[i] == '\x82') {
      const auto trail = static_cast<unsigned char>(upper[i + 1]);
      if (trail >= 0x81 && trail <= 0x9A) upper[i + 1] = static_cast<char>(trail - 0x21);
    }
    i += length;
  }
  return upper;
}

}  // namespace orvik
