// The platform's active ANSI code page: the one that decides which bytes of a
// path string lead a multibyte character.
#pragma once

namespace orvik::platform {

// GetACP() on Windows; 65001 (UTF-8) on Linux.
int system_ansi_code_page();

}  // namespace orvik::platform
