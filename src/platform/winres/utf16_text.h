// Converting the UTF-16 texts of resources to the byte strings the Linux
// program works with (UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace orvik::platform::winres {

// An unpaired surrogate becomes U+FFFD, as the system's converter does.
std::string utf8_from_utf16(std::u16string_view text);

}  // namespace orvik::platform::winres
