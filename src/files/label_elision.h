// Labels for list rows: a path shortened to a byte budget by keeping its
// front (drive or server and the first folder), an ellipsis and as many
// trailing components as fit.
//
// The separator searches are byte-wise, so a Shift-JIS trail byte 0x5C cuts
// like a backslash; only the file name is found character by character.
#pragma once

#include <cstdint>
#include <string>

#include "platform/separator.h"

namespace orvik {

// The drive ("C:") or network server ("\\server") prefix of a path; empty
// when it has neither, and for a network path with nothing after the server.
std::string root_part(const std::string& path);

// The label of `path` in at most `max` bytes, with `sep` framing the
// inserted "...". Longer only when the file name alone is longer; when the
// front and the name cannot both fit beside the ellipsis, the name alone.
std::string elide_path(const std::string& path, std::uint32_t max, char sep = platform::kPathSeparator);

}  // namespace orvik
