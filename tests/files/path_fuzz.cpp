// Properties of the path string functions on arbitrary bytes, under both
// code pages that matter. The first input byte chooses the code page and the
// separator; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/multibyte.h"
#include "files/path_primitives.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

bool has_quote(const std::string& s) { return s.find_first_of("\"'") != std::string::npos; }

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
  return 0;
}
