// A file of the shared thumbnail cache, put in place whole or not at all:
// written under a private temporary name beside it, mode 0600, then
// renamed over it. Not flushed to disk: a cache entry lost to a crash is
// made again, while a flush costs more than the thumbnail itself.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orvik::platform::qt {

// False, with nothing left behind, when any step fails.
bool replace_cache_file(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace orvik::platform::qt
