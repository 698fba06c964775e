#include "files/label_elision.h"

#include "files/multibyte.h"
#include "files/path_primitives.h"

namespace orvik {
namespace {

constexpr char kBackslash = '\\';
constexpr char kSlash = '/';
// The separator, three dots and separator that stand for the left-out part.
constexpr std::size_t kEllipsisLength = 5;

// The first backslash at or after `start`, or only when there is none, the
// first slash; byte by byte.
std::size_t find_separator_from(const std::string& s, std::size_t start) {
  const std::size_t backslash = find_char(s, kBackslash, start);
  return backslash != npos ? backslash : find_char(s, kSlash, start);
}

// The length of root_part, found without copying.
std::size_t root_length(const std::string& path) {
  if (path.size() < 2) return 0;
  if (path[1] == ':') return 2;
  if (!is_unc(path)) return 0;
  const std::size_t cut = find_separator_from(path, 2);
  return cut == npos ? 0 : cut;
}

// Elides a path whose last character is not a separator.
std::string elide_without_trailing_separator(const std::string& s, std::uint32_t max, char sep) {
  const std::size_t length = s.size();
  if (length <= max) return s;

  std::string name = file_part(s);
  if (name.size() > max) return name;

  std::size_t head_length = root_length(s);
  if (length - name.size() > 3) {
    const std::size_t cut = find_separator_from(s, head_length + 1);
    if (cut != npos) head_length = cut;
  }
  if (max < head_length + name.size() + kEllipsisLength) return name;

  // Whole components leave the front of the tail until it fits. Once no
  // backslash is left in it, only slashes are looked for.
  std::size_t tail_start = head_length + 1;
  bool backslash_left = true;
  while (length - tail_start + head_length + kEllipsisLength > max) {
    std::size_t cut = backslash_left ? find_char(s, kBackslash, tail_start) : npos;
    if (cut == npos) {
      backslash_left = false;
      cut = find_char(s, kSlash, tail_start);
    }
    if (cut == npos) break;
    tail_start = cut + 1;
  }

  std::string label = append_sep(s.substr(0, head_length), sep);
  label += "...";
  label += sep;
  label.append(s, tail_start, npos);
  return label;
}

// Where the run of separator characters that ends the path begins (the
// path's length when it ends in none): what stripping the last separator
// over and over would leave, found in one pass.
std::size_t trailing_separators_start(const std::string& s) {
  std::size_t run_start = npos;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = char_length(s, i);
    if (n == 1 && is_separator(s[i])) {
      if (run_start == npos) run_start = i;
    } else {
      run_start = npos;
    }
    i += n;
  }
  return run_start == npos ? s.size() : run_start;
}

}  // namespace

std::string root_part(const std::string& path) { return path.substr(0, root_length(path)); }

std::string elide_path(const std::string& path, std::uint32_t max, char sep) {
  // Trailing separators are set aside, one budget byte each; the budget stops
  // at 0 rather than wrapping round. Then `sep` is appended once for each set
  // aside, as append_sep does, until the label ends in a separator: after a
  // lone lead byte the first backslash can become its trail byte.
  if (path.empty() || !is_separator(path.back())) return elide_without_trailing_separator(path, max, sep);
  const std::size_t core_length = trailing_separators_start(path);
  if (core_length == path.size()) return elide_without_trailing_separator(path, max, sep);
  const std::size_t set_aside = path.size() - core_length;
  const auto budget = static_cast<std::uint32_t>(set_aside >= max ? 0 : max - set_aside);
  std::string label = elide_without_trailing_separator(path.substr(0, core_length), budget, sep);
  for (std::size_t i = 0; i < set_aside && !label.empty() && !is_separator(last_char(label)); ++i) label += sep;
  return label;
}

}  // namespace orvik
