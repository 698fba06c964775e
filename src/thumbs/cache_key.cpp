/*
 * Turns path text into a bounded key and then into a single file name. ShortKey drops the leading
 * components of a long path, using FitToWidth to cap the grandparent, and SafeFileName replaces
 * the bytes a name cannot hold. Shortening has to come first: SafeFileName turns separators into
 * '_', which would leave ShortKey no components to find.
 */
#include "thumbs/cache_key.h"

#include "files/multibyte.h"
#include "files/path_primitives.h"
#include "platform/separator.h"
#include "thumbs/item_kind.h"

namespace orvik {
namespace {

char safe_replacement(char c) {
  switch (c) {
    case '\t':
    case '\n':
    case '\r':
    case '"':
    case ',':
    case ';':
    case '|':
      return '.';
    case ' ':
    case '/':
    case ':':
    case '?':
    case '\\':
      return '_';
    case '*':
      return 'x';
    case '<':
      return '(';
    case '>':
      return ')';
    default:
      return c;
  }
}

}  // namespace

std::string FitToWidth(const std::string& text, std::size_t n, char fill) {
  if (n == 0) return {};
  std::string fitted = text;
  if (text.size() >= n) {
    std::size_t end = 0;
    while (end < n) {
      const std::size_t next = end + char_length(text, end);
      if (next > n) break;
      end = next;
    }
    fitted.resize(end);
  }
  fitted.resize(n, fill);
  return fitted;
}

std::string ShortKey(const std::string& path) {
  if (path.size() <= kShortKeyLimit) return path;
  const std::string parent = dir_part(path);
  const std::string grand = dir_part(parent);
  const std::string f = LeafName(path);
  const std::string p = LeafName(parent);
  std::string g = LeafName(grand);
  // The space fill shows only when a double-byte character straddles byte 30: g is then 29 bytes
  // of text and one space.
  if (g.size() > kGrandparentWidth) g = FitToWidth(g, kGrandparentWidth, ' ');
  const char sep = platform::kPathSeparator;
  if (f.size() + p.size() + g.size() < kShortKeyLimit) return g + sep + p + sep + f;
  if (f.size() + p.size() < kShortKeyLimit) return p + sep + f;
  return f;
}

std::string SafeFileName(const std::string& text) {
  std::string safe = text;
  for (std::size_t i = 0; i < safe.size();) {
    // Every code page in use leads its multibyte characters with bytes
    // from 0x81 on, so a byte below 0x80 is a character of its own.
    const std::size_t length = static_cast<unsigned char>(safe[i]) < 0x80 ? 1 : char_length(safe, i);
    // Only single-byte characters are replaced, since a trail byte can equal '\\' or '|' and
    // changing it would corrupt its character.
    if (length == 1) safe[i] = safe_replacement(safe[i]);
    i += length;
  }
  return safe;
}

}  // namespace orvik
