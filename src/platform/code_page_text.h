// Text in a Windows code page other than the program's own (the character
// set a metafile's font names), as UTF-16. It is decoded character by
// character, so that values the file keeps per byte (advances) can be
// joined to the character they belong to.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::platform {

struct DecodedCharacter {
  std::size_t bytes = 0;  // taken from the input, after the previous character's
  std::size_t units = 0;  // UTF-16 units it became in `text`
};

struct DecodedText {
  std::u16string text;
  std::vector<DecodedCharacter> characters;
};

// A byte that starts no character of the code page, or starts one that the
// input cuts short, becomes U+FFFD on its own. Nothing when the platform
// does not know the code page.
std::optional<DecodedText> decode_code_page(int code_page, std::string_view bytes);

}  // namespace orvik::platform
