// The string steps that turn an item's path into the file name of its
// cache entry: the path shortened to its last components when it is long,
// then made into one file name. Lengths are in bytes; double-byte
// characters are stepped over whole.
#pragma once

#include <cstddef>
#include <string>

namespace orvik {

inline constexpr std::size_t kShortKeyLimit = 100;
inline constexpr std::size_t kGrandparentWidth = 30;

// `text` cut or padded with `fill` to exactly n bytes; a double-byte
// character that would cross byte n is dropped whole. Empty when n is 0.
std::string FitToWidth(const std::string& text, std::size_t n, char fill);

// The path itself up to 100 bytes; beyond that its last three components
// (the grandparent cut to 30 bytes), or two, or the leaf alone, whichever
// first stays under 100 bytes. Joined with the platform's separator.
std::string ShortKey(const std::string& path);

// The text with every byte that a file name cannot hold, or that would
// split it, replaced (separators and ':' by '_', quotes and list
// punctuation by '.', '*' by 'x', '<' '>' by '(' ')'). Double-byte
// characters stay as they are.
std::string SafeFileName(const std::string& text);

}  // namespace orvik
