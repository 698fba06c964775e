/*
 * Splits, joins and rewrites paths as string values, and asks the file system only in path_exists
 * and folder_exists. The trailing-separator functions rest on last_char, the folder and file parts
 * on last_separator. normalize_seps is built from split_at and join_with. The existence tests
 * first run a path through prepare_existence_query, then choose the check by whether it is a
 * network path.
 */
#include "files/path_primitives.h"

#include "files/file_status.h"
#include "files/multibyte.h"
#include "platform/file_system.h"
#include "platform/separator.h"

namespace orvik {
namespace {

constexpr char kBackslash = '\\';
constexpr char kSlash = '/';

char foreign_separator() { return platform::kPathSeparator == kBackslash ? kSlash : kBackslash; }

// The position of the separator that splits folder from file name: the last
// backslash, or the last slash when the path holds no backslash.
std::size_t last_separator(const std::string& path) {
  // A backslash wins even over a later slash: `C:\a/b.txt` splits at index 2 into `C:` and
  // `a/b.txt`.
  const std::size_t backslash = rfind_single_byte(path, kBackslash);
  return backslash != npos ? backslash : rfind_single_byte(path, kSlash);
}

// What the two existence tests share: the path as the file system is asked
// it (no trailing separator, the platform's separators), or false for an
// empty path.
bool prepare_existence_query(const char* path, std::string& query) {
  if (path == nullptr || *path == '\0') return false;
  query = strip_last_sep(path);
  if (query.find(foreign_separator()) != npos) query = normalize_seps(query, platform::kPathSeparator);
  return true;
}

}  // namespace

bool is_separator(char c) { return c == kBackslash || c == kSlash; }

char last_char(const std::string& s) {
  const std::size_t i = last_char_index(s);
  return i == npos ? '\0' : s[i];
}

std::string strip_last_sep(const std::string& s) {
  if (!is_separator(last_char(s))) return s;
  // A separator found by last_char is a whole single-byte character, so cutting one byte cannot
  // split a character.
  return s.substr(0, s.size() - 1);
}

std::string append_sep(const std::string& s, char sep) {
  // An empty folder stays empty, so a name put after it remains relative instead of starting at
  // the root.
  if (s.empty() || is_separator(last_char(s))) return s;
  return s + sep;
}

std::size_t find_char(const std::string& s, char c, std::size_t start) { return s.find(c, start); }

FileList split_at(const std::string& text, char delimiter) {
  FileList tokens;
  std::size_t cursor = 0;
  while (cursor < text.size()) {
    std::size_t found;
    const char first = text[cursor];
    if (first == '"' || first == '\'') {
      // Delimiters inside the quotes do not split, and the quotes stay in the token: `"a\b"\c` cut
      // at the backslash gives `"a\b"` and `c`. Without a closing quote the rest of the text
      // becomes one token.
      const std::size_t closing = text.find(first, cursor + 1);
      if (closing == npos) break;
      found = text.find(delimiter, closing + 1);
    } else {
      found = text.find(delimiter, cursor);
    }
    if (found == npos) break;
    tokens.emplace_back(text, cursor, found - cursor);
    cursor = found + 1;
  }
  if (cursor < text.size()) tokens.emplace_back(text, cursor);
  return tokens;
}

std::string join_with(const FileList& parts, const std::string& sep) {
  if (parts.empty()) return {};
  std::size_t total = sep.size() * (parts.size() - 1);
  for (const auto& part : parts) total += part.size();
  std::string joined;
  joined.reserve(total);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i != 0) joined += sep;
    joined += parts[i];
  }
  return joined;
}

std::string join_with(const FileList& parts, char sep) { return join_with(parts, std::string(1, sep)); }

std::string normalize_seps(const std::string& path, char sep) {
  const std::string once = join_with(split_at(path, kBackslash), kBackslash);
  const std::string unslashed = join_with(split_at(once, kSlash), kBackslash);
  FileList kept;
  FileList tokens = split_at(unslashed, kBackslash);
  kept.reserve(tokens.size());
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    // Tokens 0 and 1 stay even when empty, which keeps the leading pair of a network path; later
    // empty ones come from doubled separators. By now `\\srv//a/` has become `\\srv\\a`, with the
    // tokens "", "", srv, "", a; joined with a backslash they give `\\srv\a`.
    if (i < 2 || !tokens[i].empty()) kept.push_back(std::move(tokens[i]));
  }
  return join_with(kept, sep);
}

std::string dir_part(const std::string& path) {
  const std::size_t at = last_separator(path);
  if (at == npos) return std::string(1, platform::kPathSeparator);
  return path.substr(0, at);
}

std::string file_part(const std::string& path) {
  const std::size_t at = last_separator(path);
  if (at == npos) return path;
  return path.substr(at + 1);
}

std::string file_part(const char* path) { return path == nullptr ? std::string() : file_part(std::string(path)); }

std::string native_form(const std::string& path) {
  // A path without the foreign separator comes back untouched, doubled and trailing separators
  // included.
  if (path.find(foreign_separator()) == npos) return path;
  return normalize_seps(path, platform::kPathSeparator);
}

bool is_unc(const std::string& path) {
  // Both must be the same character, so a path starting with `\/` does not count.
  return path.size() >= 2 && is_separator(path[0]) && path[1] == path[0];
}

bool path_exists(const char* path) {
  std::string query;
  if (!prepare_existence_query(path, query)) return false;
  if (is_unc(query)) return platform::path_accessible(query);
  return !FileStatus(query.c_str()).failed();
}

bool folder_exists(const char* path) {
  std::string query;
  if (!prepare_existence_query(path, query)) return false;
  if (is_unc(query)) return platform::path_accessible(query);
  return FileStatus(query.c_str()).is_dir();
}

}  // namespace orvik
