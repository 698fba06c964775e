// Value functions on path strings: last character, trailing separator,
// folder and file parts, splitting, joining and separator normalisation, and
// the two existence tests. Both '\\' and '/' separate on input.
//
// Character-aware (step over multibyte characters): last_char,
// strip_last_sep, append_sep, dir_part, file_part.
// Byte-wise: find_char, split_at, join_with, normalize_seps.
#pragma once

#include <cstddef>
#include <string>

#include "files/file_list.h"

namespace orvik {

inline constexpr std::size_t npos = std::string::npos;

bool is_separator(char c);

// First byte of the last character; 0 for an empty string.
char last_char(const std::string& s);
// Removes exactly one trailing separator, if there is one.
std::string strip_last_sep(const std::string& s);
// Appends `sep` unless s is empty or already ends with a separator.
std::string append_sep(const std::string& s, char sep);
std::size_t find_char(const std::string& s, char c, std::size_t start);

// Tokens between delimiters; a token that starts with a quote runs to its
// closing quote. A trailing delimiter yields no empty token.
FileList split_at(const std::string& text, char delimiter);
std::string join_with(const FileList& parts, char sep);
std::string join_with(const FileList& parts, const std::string& sep);
// Every separator becomes `sep`, repeated ones collapse (except the leading
// pair of a network path) and one trailing separator is dropped.
std::string normalize_seps(const std::string& path, char sep);

// The bytes before the last backslash (or, when there is none, the last
// slash); the platform's separator alone when the path holds neither.
std::string dir_part(const std::string& path);
// The bytes after the last backslash (or slash); the whole path when none.
std::string file_part(const std::string& path);
std::string file_part(const char* path);

bool path_exists(const char* path);
bool folder_exists(const char* path);

// The path as the platform's status calls want it: normalised when it holds
// the separator that is not the platform's own.
std::string native_form(const std::string& path);
// Whether the path starts with a pair of separators (a network path).
bool is_unc(const std::string& path);

}  // namespace orvik
