// Opening a file that another program may hold for a moment: retried every
// 100 ms for a number of seconds, with a progress meter while it waits.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_stream.h"

namespace orvik {

inline constexpr std::uint32_t kOpenRetryMs = 100;

// Opens `path` in the fopen `mode` (see platform::FileStream), trying
// seconds × 10 times (at least once) and sleeping 100 ms after each failed
// try, the last one too. The meter, captioned "::Open_File ...", starts
// the shared progress counts afresh. An empty path fails at once. The
// stream is closed when every try failed.
platform::FileStream Open_File(const char* path, const char* mode, int seconds);

// The same for the file `name` in a sound folder (see platform::FileStream).
// A file that the stream refuses is not tried again: the stream comes back
// closed at once.
platform::FileStream Open_File(const platform::OpenFolder& folder, const std::string& name, const char* mode,
                               int seconds);

}  // namespace orvik
