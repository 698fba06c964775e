// How a Linux file's status maps onto the Windows attribute word.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string_view>

namespace orvik::platform::posix {

// Read-only: the owner may not write. Hidden: the name starts with a dot.
// Directory: a folder (links followed). Normal when none of these hold.
std::uint32_t attributes_from(std::string_view name, const struct stat& st);

}  // namespace orvik::platform::posix
