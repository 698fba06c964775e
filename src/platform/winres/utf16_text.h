// Converting between UTF-16, the texts of resources and metafiles, and the
// byte strings the Linux program works with (UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace orvik::platform::winres {

// An unpaired surrogate becomes U+FFFD, as the system's converter does.
std::string utf8_from_utf16(std::u16string_view text);

// A byte that starts no complete sequence becomes U+FFFD and the reading
// goes on at the next byte; characters beyond U+FFFF become surrogate pairs.
std::u16string utf16_from_utf8(std::string_view text);

}  // namespace orvik::platform::winres
