// The program's own texts are UTF-8 in its source; the platform's byte-string
// interfaces take the active ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace orvik::platform {

// `utf8` in the active ANSI code page (unchanged on Linux, where that is
// UTF-8); characters the code page lacks become its default character.
std::string program_text(std::string_view utf8);

}  // namespace orvik::platform
