// The *.thumbnailer files that desktop packages install: a desktop-entry
// group "[Thumbnailer Entry]" whose Exec line is a command with the field
// codes %i (input path), %u (input URI), %o (output file), %s (size) and
// %%, and whose MimeType line lists the types it makes thumbnails of.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::platform::posix {

struct ThumbnailerEntry {
  std::vector<std::string> exec;  // the command's words, quotes removed, field codes kept
  std::vector<std::string> mime_types;
};

// Nothing when the text has no Thumbnailer Entry group, no Exec or no
// MimeType in it, or its Exec has an unterminated quote.
std::optional<ThumbnailerEntry> parse_thumbnailer_entry(std::string_view text);

struct ExecValues {
  std::string input_path;
  std::string input_uri;
  std::string output_path;
  int size = 0;
};

// The command's words with the field codes replaced; a word that holds
// only an unknown code is dropped, as the desktop-entry rules say. Nothing
// when no word names the output, which the command must write.
std::optional<std::vector<std::string>> expand_exec(const std::vector<std::string>& exec, const ExecValues& values);

}  // namespace orvik::platform::posix
