// The program's own texts are written in UTF-8 in its sources; files and
// the ANSI interfaces take them in the active ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace orvik::platform {

// `utf8` in the system's ANSI code page: converted on Windows (characters
// the code page lacks become its default character), unchanged on Linux,
// whose code page is UTF-8.
std::string program_text(std::string_view utf8);

}  // namespace orvik::platform
