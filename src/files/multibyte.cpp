#include "files/multibyte.h"

#include "platform/code_page.h"

namespace orvik {
namespace {

int chosen_code_page = 0;

bool in_range(unsigned char b, unsigned char low, unsigned char high) {
  return b >= low && b <= high;
}

std::size_t utf8_length(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t want = 1;
  if (in_range(lead, 0xC2, 0xDF)) {
    want = 2;
  } else if (in_range(lead, 0xE0, 0xEF)) {
    want = 3;
  } else if (in_range(lead, 0xF0, 0xF4)) {
    want = 4;
  }
  if (i + want > s.size()) return 1;
  for (std::size_t k = 1; k < want; ++k) {
    if (!in_range(static_cast<unsigned char>(s[i + k]), 0x80, 0xBF)) return 1;
  }
  return want;
}

// Whether lead and trail form one double-byte character. No byte below 0x40
// trails (0x5C does, 0x2F never), so a lead byte before a slash, a digit or a
// control byte stands alone.
bool is_double_byte_pair(int code_page, unsigned char lead, unsigned char trail) {
  switch (code_page) {
    case kCodePageShiftJis:
      return (in_range(lead, 0x81, 0x9F) || in_range(lead, 0xE0, 0xFC)) &&
             (in_range(trail, 0x40, 0x7E) || in_range(trail, 0x80, 0xFC));
    case 936:  // Simplified Chinese (GBK)
    case 949:  // Korean
    case 950:  // Traditional Chinese (Big5)
      return in_range(lead, 0x81, 0xFE) && in_range(trail, 0x40, 0xFE) && trail != 0x7F;
    default:
      return false;
  }
}

bool is_ascii(std::string_view s) {
  for (const char b : s) {
    if (static_cast<unsigned char>(b) >= 0x80) return false;
  }
  return true;
}

}  // namespace

int active_code_page() {
  if (chosen_code_page == 0) chosen_code_page = platform::system_ansi_code_page();
  return chosen_code_page;
}

void set_active_code_page(int code_page) { chosen_code_page = code_page; }

std::size_t char_length(std::string_view s, std::size_t i) {
  if (i >= s.size()) return 0;
  const int code_page = active_code_page();
  if (code_page == kCodePageUtf8) return utf8_length(s, i);
  if (i + 1 < s.size() &&
      is_double_byte_pair(code_page, static_cast<unsigned char>(s[i]), static_cast<unsigned char>(s[i + 1]))) {
    return 2;
  }
  return 1;
}

std::size_t last_char_index(std::string_view s) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < s.size(); i += char_length(s, i)) last = i;
  return last;
}

std::size_t rfind_single_byte(std::string_view s, char c) {
  // No byte of a longer UTF-8 character is below 0x80, and a string of plain
  // ASCII holds no trail bytes: in both cases a byte search is exact.
  const bool ascii_c = static_cast<unsigned char>(c) < 0x80;
  if (ascii_c && (active_code_page() == kCodePageUtf8 || is_ascii(s))) return s.rfind(c);
  std::size_t found = std::string_view::npos;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = char_length(s, i);
    if (n == 1 && s[i] == c) found = i;
    i += n;
  }
  return found;
}

}  // namespace orvik
