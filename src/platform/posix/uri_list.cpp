/*
 * Converts between the bytes of a uri-list and local paths. Reading goes line by line: each line
 * must pass the scheme check, then the host check, then decoding, and a line that fails at one of
 * them is dropped without affecting the others. Writing escapes each path byte by byte, so a path
 * it accepts reads back as the same bytes.
 */
#include "platform/posix/uri_list.h"

#include <optional>
#include <string_view>

namespace orvik::platform::posix {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text is folded to lower case, so the prefix must be given in lower case.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

// Gives 0 to 15, or -1 for a character that is not a hex digit.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char l = lower(c);
  if (l >= 'a' && l <= 'f') return l - 'a' + 10;
  return -1;
}

// The part of a file URI after "file:" that names the path on this host:
// "///p", "//localhost/p" or "/p" give "/p"; anything else none.
std::optional<std::string_view> local_path_part(std::string_view rest) {
  if (rest.substr(0, 2) != "//") {
    if (rest.empty() || rest[0] != '/') return std::nullopt;
    return rest;
  }
  rest.remove_prefix(2);
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view host = rest.substr(0, slash);
  // The length check turns the prefix test into a full match, so a host such as
  // "localhost.example" is refused. An empty host means this one.
  if (!host.empty() && !(host.size() == 9 && starts_with_ignoring_case(host, "localhost"))) return std::nullopt;
  return rest.substr(slash);
}

// Decodes "%41" as 4 * 16 + 1 = 65, the letter 'A'. Bytes from 0x80 up pass through unchanged,
// whether raw or escaped.
std::optional<std::string> decoded_path(std::string_view encoded) {
  std::string path;
  path.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    const auto byte = static_cast<unsigned char>(encoded[i]);
    if (byte < 0x20 || byte == 0x7F || byte == '?' || byte == '#') return std::nullopt;
    if (byte != '%') {
      path.push_back(static_cast<char>(byte));
      continue;
    }
    // Both digits must lie inside the text: for "%4" at the end, i + 2 equals the size and the
    // path is refused.
    if (i + 2 >= encoded.size()) return std::nullopt;
    const int high = hex_value(encoded[i + 1]);
    const int low = hex_value(encoded[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const char decoded = static_cast<char>(high * 16 + low);
    // Checked on the decoded byte. Other escaped control bytes, such as %0A, are accepted,
    // although the same bytes are refused when raw.
    if (decoded == '\0' || decoded == '/') return std::nullopt;
    path.push_back(decoded);
    // Skips the two digits; the loop's own step moves past the '%'.
    i += 2;
  }
  return path;
}

std::optional<std::string> local_file(std::string_view line) {
  if (!starts_with_ignoring_case(line, "file:")) return std::nullopt;
  const std::optional<std::string_view> part = local_path_part(line.substr(5));
  if (!part) return std::nullopt;
  return decoded_path(*part);
}

// Spelled out as ASCII ranges, so the result does not depend on the locale as isalnum would.
bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::vector<std::string> local_files_in_uri_list(const std::string& uri_list) {
  std::vector<std::string> files;
  const std::string_view text(uri_list);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // After a last line without '\n' this is one past the size, which ends the loop.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (std::optional<std::string> path = local_file(line)) files.push_back(std::move(*path));
  }
  return files;
}

std::string uri_list_of_files(const std::vector<std::string>& paths) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string list;
  for (const std::string& path : paths) {
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) continue;
    list += "file://";
    for (const char c : path) {
      // Where char is signed, a byte such as 0xC3 would be negative and index outside kHex; as
      // unsigned it gives "%C3".
      const auto byte = static_cast<unsigned char>(c);
      if (unreserved(byte) || byte == '/') {
        list.push_back(c);
      } else {
        list.push_back('%');
        list.push_back(kHex[byte >> 4]);
        list.push_back(kHex[byte & 0xF]);
      }
    }
    list += "\r\n";
  }
  return list;
}

}  // namespace orvik::platform::posix
