// Properties of the path string functions on arbitrary bytes, under both
// code pages that matter. The first input byte chooses the code page and the
// separator; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "files/derived_names.h"
#include "files/label_elision.h"
#include "files/multibyte.h"
#include "files/path_primitives.h"
#include "thumbs/cache_key.h"
#include "thumbs/creatable_name.h"
#include "thumbs/item_kind.h"
#include "thumbs/network_drive.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

bool has_quote(const std::string& s) { return s.find_first_of("\"'") != std::string::npos; }

// What is left of a path when the separators it ends in are stripped one
// at a time. Stripping that way is quadratic, so a very long run of them is
// given up on: nullopt.
std::optional<std::string> without_trailing_separators(const std::string& text) {
  std::string core = text;
  for (int i = 0; i < 64 && orvik::is_separator(orvik::last_char(core)); ++i) core = orvik::strip_last_sep(core);
  if (orvik::is_separator(orvik::last_char(core))) return std::nullopt;
  return core;
}

// Whether `label` is `name` followed by one `sep`, or by two when the first
// became the trail byte of a lone lead byte at the end of the name; never
// more than were set aside, and fewer only once the label ends in one.
bool is_name_with_separators(const std::string& label, const std::string& name, char sep, std::size_t set_aside) {
  if (label.compare(0, name.size(), name) != 0) return false;
  const std::string rest = label.substr(name.size());
  if (rest != std::string(1, sep) && rest != std::string(2, sep)) return false;
  return rest.size() <= set_aside && (rest.size() == set_aside || orvik::is_separator(orvik::last_char(label)));
}

// A label over its budget must be the file name alone (with the separators
// that come back for a path ending in separators), and the name itself over
// the budget left for it.
void check_label(const std::string& text, const std::optional<std::string>& core, std::uint32_t budget, char sep) {
  const std::string label = orvik::elide_path(text, budget, sep);
  const bool trailing = orvik::is_separator(orvik::last_char(text));
  if (!trailing && text.size() <= budget) require(label == text);
  if (trailing) {
    // A path ending in a separator is its stripped form elided with one byte
    // less, with a separator appended.
    const std::string inner = orvik::elide_path(orvik::strip_last_sep(text), budget > 0 ? budget - 1 : 0, sep);
    require(label == orvik::append_sep(inner, sep));
  }
  if (label.size() <= budget || !core) return;
  if (!trailing) {
    require(label == orvik::file_part(text));
    return;
  }
  const std::string name = orvik::file_part(*core);
  const std::size_t set_aside = text.size() - core->size();
  require(is_name_with_separators(label, name, sep, set_aside));
  require(name.size() > (budget > set_aside ? budget - set_aside : 0));
}

// The string steps of a cache name: the key is one file name (no single-byte
// separator or colon is left), the same text always gives the same key, a
// long path gives a short key, and the mended name fits the limits.
void check_cache_key(const std::string& text) {
  const std::string key = orvik::ShortKey(text);
  require(key == orvik::ShortKey(text));
  if (text.size() <= orvik::kShortKeyLimit) {
    require(key == text);
  } else {
    require(key.size() <= orvik::kShortKeyLimit + 1 || key == orvik::LeafName(text));
  }
  const std::string safe = orvik::SafeFileName(orvik::MapNetworkDrive(key));
  require(safe == orvik::SafeFileName(orvik::MapNetworkDrive(orvik::ShortKey(text))));
  require(safe.size() == key.size());
  for (std::size_t i = 0; i < safe.size(); i += orvik::char_length(safe, i)) {
    if (orvik::char_length(safe, i) == 1) require(!orvik::is_separator(safe[i]) && safe[i] != ':');
  }
  require(orvik::FitToWidth(text, orvik::kGrandparentWidth, ' ').size() == orvik::kGrandparentWidth);
  const orvik::platform::NameLimits limits{255, 4095, false};
  const std::string name = orvik::CreatableName("/c/Cache.tmp/" + safe + ".emf", limits);
  require(orvik::file_part(name).size() <= limits.leaf);
  require(name == orvik::CreatableName(name, limits));
}

void check_labels(const std::string& text, std::uint32_t last_budget, char sep) {
  const std::optional<std::string> core = without_trailing_separators(text);
  for (const std::uint32_t budget : {0u, 1u, 5u, 30u, 0xFFFFFFFFu, last_budget}) check_label(text, core, budget, sep);
}

// The text with an invalid multibyte sequence put in front of the separators
// it ends in (all of it when it ends in none): a lone Shift-JIS lead byte,
// which a backslash after it would complete, and UTF-8 lead bytes cut short.
std::vector<std::string> with_broken_characters(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && orvik::is_separator(text[end - 1])) --end;
  std::vector<std::string> variants;
  for (const char* broken : {"\x81", "\xE3\x81", "\xF0\x9F\x98"}) {
    variants.push_back(text.substr(0, end) + broken + text.substr(end));
    variants.push_back(text.substr(0, end) + broken + "//");
  }
  return variants;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik;
  if (size == 0) return 0;
  set_active_code_page((data[0] & 1) != 0 ? kCodePageShiftJis : kCodePageUtf8);
  const char sep = (data[0] & 2) != 0 ? '\\' : '/';
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string stripped = strip_last_sep(text);
  require(stripped.size() == text.size() || stripped.size() + 1 == text.size());
  require(text.compare(0, stripped.size(), stripped) == 0);

  const std::string appended = append_sep(text, sep);
  require(appended == text || appended == text + sep);
  require(appended != text || text.empty() || is_separator(last_char(text)));

  const char last = last_char(text);
  require(text.empty() ? last == '\0' : text.find(last) != std::string::npos);

  for (const char delimiter : {'\\', '/', '*', '\n'}) {
    const FileList tokens = split_at(text, delimiter);
    const bool trailing = !text.empty() && text.back() == delimiter;
    if (!has_quote(text) && !trailing) require(join_with(tokens, delimiter) == text);
    std::size_t bytes = 0;
    for (const auto& token : tokens) bytes += token.size();
    require(bytes <= text.size());
  }

  const std::string normal = normalize_seps(text, sep);
  require(normal.size() <= text.size());
  if (!has_quote(text)) {
    const char other = sep == '\\' ? '/' : '\\';
    require(normal.find(other) == std::string::npos);
    require(normal.find(std::string(3, sep)) == std::string::npos);
  }

  const std::string dir = dir_part(text);
  const std::string file = file_part(text);
  if (dir.size() + file.size() + 1 == text.size()) {
    require(text.compare(0, dir.size(), dir) == 0);
    require(text.compare(dir.size() + 1, std::string::npos, file) == 0);
  } else {
    require(file == text);
  }

  const auto last_budget = static_cast<std::uint32_t>(data[0] >> 2);
  check_labels(text, last_budget, sep);
  for (const std::string& broken : with_broken_characters(text)) check_labels(broken, last_budget, sep);

  const std::string bare = strip_extension(text, sep);
  require(replace_extension(text, "", sep) == bare);
  require(replace_extension(text, "emf", sep) == replace_extension(text, ".emf", sep));
  require(bare.size() >= file_title(text).size());
  require(bare.compare(bare.size() - file_title(text).size(), std::string::npos, file_title(text)) == 0);

  check_cache_key(text);
  return 0;
}
