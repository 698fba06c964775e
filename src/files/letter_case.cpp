/*
 * Folds the ASCII capitals on a copy and compares names through it; names that are already equal
 * byte for byte are not folded.
 */
#include "files/letter_case.h"

#include "files/multibyte.h"

namespace orvik {

std::string to_lower(const std::string& text) {
  std::string lowered = text;
  for (std::size_t i = 0; i < lowered.size(); i += char_length(lowered, i)) {
    char& c = lowered[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

bool same_name(const std::string& a, const std::string& b) { return a == b || to_lower(a) == to_lower(b); }

}  // namespace orvik
