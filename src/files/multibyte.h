// Stepping through byte strings character by character in the active ANSI
// code page. Character-aware path operations walk only through these
// helpers, so a trail byte 0x5C of Shift-JIS is never taken for a separator.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvik {

inline constexpr int kCodePageShiftJis = 932;
inline constexpr int kCodePageUtf8 = 65001;

// The code page in force: the platform's, unless a test chose another.
int active_code_page();
// Chooses the code page for this process; 0 goes back to the platform's.
void set_active_code_page(int code_page);

// Byte length (1 to 4) of the character starting at index i, never reaching
// past the end of s. A lead byte without valid trail bytes counts alone.
std::size_t char_length(std::string_view s, std::size_t i);

// Index of the first byte of the last character of s; npos when s is empty.
std::size_t last_char_index(std::string_view s);

// Index of the last single-byte character c in s (trail bytes never match);
// npos when there is none.
std::size_t rfind_single_byte(std::string_view s, char c);

}  // namespace orvik
