/*
 * Filters the files of a folder by a wildcard pattern on their names. ListMatchingFiles fetches
 * the entries, FilterByPattern skips the folders, and MatchesPattern splits the lower-cased
 * pattern at its stars and looks for the pieces from left to right.
 */
#include "trace/pattern_listing.h"

#include "files/folder_listing.h"
#include "files/letter_case.h"
#include "files/path_primitives.h"
#include "progress/progress_meter.h"

namespace orvik {
namespace {

// The pieces between the stars, empty ones included.
FileList split_at_stars(const std::string& pattern) {
  FileList pieces;
  std::size_t start = 0;
  for (std::size_t star = pattern.find('*'); star != npos; star = pattern.find('*', start)) {
    pieces.push_back(pattern.substr(start, star - start));
    start = star + 1;
  }
  // The rest after the last star, so "*.txt" gives "" and ".txt"; without a star it is the whole
  // pattern.
  pieces.push_back(pattern.substr(start));
  return pieces;
}

bool starts_with(const std::string& text, const std::string& piece) {
  return text.compare(0, piece.size(), piece) == 0;
}

bool ends_with(const std::string& text, const std::string& piece) {
  // The size test comes first because the unsigned subtraction would wrap for a piece longer than
  // the text.
  return text.size() >= piece.size() && text.compare(text.size() - piece.size(), piece.size(), piece) == 0;
}

}  // namespace

FileList ListMatchingFiles(const std::string& folder, const std::string& pattern) {
  return FilterByPattern(list_folder(folder), pattern);
}

FileList FilterByPattern(const FileList& entries, const std::string& pattern) {
  ProgressMeter meter("Extract files ...", static_cast<std::uint32_t>(entries.size()));
  FileList kept;
  for (const std::string& entry : entries) {
    // Counted before the folder test, so that skipped entries also move the meter towards its
    // total.
    meter.Step();
    if (is_separator(last_char(entry))) continue;
    if (MatchesPattern(entry, pattern)) kept.push_back(entry);
  }
  return kept;
}

bool MatchesPattern(const std::string& path, const std::string& pattern) {
  const std::string name = to_lower(file_part(path));
  const std::string wanted = to_lower(pattern);
  if (wanted.empty() || wanted == "*") return true;
  if (wanted == "*.*") return name.find('.') != npos;
  const FileList pieces = DropEmpty(split_at_stars(wanted));
  std::size_t from = 0;
  for (const std::string& piece : pieces) {
    const std::size_t found = name.find(piece, from);
    if (found == npos) return false;
    // Going on behind the piece rules out overlaps: for "ab*bc" and the name "abc", "ab" ends at 2
    // and no "bc" follows.
    from = found + piece.size();
  }
  // Only stars: every name matches.
  if (pieces.empty()) return true;
  // The search above accepts a piece anywhere, so "b*" would match "ab" without this test of the
  // start.
  if (wanted.front() != '*' && !starts_with(name, pieces.front())) return false;
  if (wanted.back() != '*' && !ends_with(name, pieces.back())) return false;
  return true;
}

FileList DropEmpty(const FileList& list) {
  FileList kept;
  for (const std::string& entry : list) {
    if (!entry.empty()) kept.push_back(entry);
  }
  return kept;
}

}  // namespace orvik
