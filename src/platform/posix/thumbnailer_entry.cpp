/*
 * Turns the text of a thumbnailer entry into a command and a list of types, and later turns that
 * command into the arguments of one run. Exec is split into words first and field codes are
 * replaced inside those words afterwards, so an input path with blanks or quotes stays a single
 * argument. Both steps work on strings alone and report an unusable entry as nullopt.
 */
#include "platform/posix/thumbnailer_entry.h"

namespace orvik::platform::posix {
namespace {

// The result is a view into the caller's text and must not outlive it. A '\r' is cut only at the
// end, so CR LF lines parse like LF ones.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Blank items are dropped: "a/b; ;c/d;" gives "a/b" and "c/d".
std::vector<std::string> split_list(std::string_view value) {
  std::vector<std::string> items;
  while (!value.empty()) {
    const std::size_t end = value.find(';');
    const std::string_view item = trimmed(value.substr(0, end));
    if (!item.empty()) items.emplace_back(item);
    if (end == std::string_view::npos) break;
    value.remove_prefix(end + 1);
  }
  return items;
}

// Words separated by unquoted blanks; inside double quotes a backslash
// escapes '"', '`', '$' and '\'.
std::optional<std::vector<std::string>> split_command(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  // in_word is kept apart from the word's length so that a quoted empty word survives: a "" b
  // gives three words, the second empty.
  bool in_word = false, quoted = false;
  for (std::size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < command.size() && std::string_view("\"`$\\").find(command[i + 1]) != std::string_view::npos) {
        // Steps over the backslash and keeps the character after it. A backslash before another
        // character, or outside quotes, stays in the word.
        word += command[++i];
      } else {
        word += c;
      }
    } else if (c == ' ' || c == '\t') {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      in_word = true;
      if (c == '"') {
        quoted = true;
      } else {
        word += c;
      }
    }
  }
  if (quoted) return std::nullopt;
  if (in_word) words.push_back(std::move(word));
  return words;
}

}  // namespace

std::optional<ThumbnailerEntry> parse_thumbnailer_entry(std::string_view text) {
  bool in_group = false;
  std::optional<std::vector<std::string>> exec;
  std::vector<std::string> mime_types;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // The text advances before the checks below, because their continue would otherwise meet the
    // same line again without end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      in_group = line == "[Thumbnailer Entry]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!in_group || equals == std::string_view::npos) continue;
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    // A later Exec replaces an earlier one, even when the later one has an unterminated quote and
    // so leaves nothing.
    if (key == "Exec") exec = split_command(value);
    if (key == "MimeType") mime_types = split_list(value);
  }
  if (!exec || exec->empty() || mime_types.empty()) return std::nullopt;
  return ThumbnailerEntry{std::move(*exec), std::move(mime_types)};
}

std::optional<std::vector<std::string>> expand_exec(const std::vector<std::string>& exec, const ExecValues& values) {
  std::vector<std::string> words;
  bool names_output = false;
  for (const std::string& word : exec) {
    std::string out;
    bool known = word.empty();
    for (std::size_t i = 0; i < word.size(); ++i) {
      // A '%' that ends the word has no code after it and is kept as it is.
      if (word[i] != '%' || i + 1 == word.size()) {
        out += word[i];
        known = true;
        continue;
      }
      switch (word[++i]) {
        case 'i': out += values.input_path; known = true; break;
        case 'u': out += values.input_uri; known = true; break;
        case 'o': out += values.output_path; known = names_output = true; break;
        case 's': out += std::to_string(values.size); known = true; break;
        case '%': out += '%'; known = true; break;
        default: break;
      }
    }
    // With size 128, "--size=%s" becomes "--size=128"; "a%x" becomes "a", while "%x" alone is
    // dropped.
    if (known) words.push_back(std::move(out));
  }
  if (!names_output) return std::nullopt;
  return words;
}

}  // namespace orvik::platform::posix
