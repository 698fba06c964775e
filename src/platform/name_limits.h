// How long a file name and a whole path may be on the platform's file
// system, for names the program makes up itself.
#pragma once

#include <cstddef>

namespace orvik::platform {

struct NameLimits {
  std::size_t leaf;       // one component
  std::size_t path;       // the whole path, without its terminating zero
  bool per_character;     // counted in characters (Windows) or in bytes
};

// Linux: 255 bytes a component, 4095 a path. Windows, through the ANSI
// calls: 255 characters a component, 259 a path (MAX_PATH with its zero).
// Wine holds a character more, and its C run time longer paths still;
// Windows' figures hold there too.
extern const NameLimits kNameLimits;

}  // namespace orvik::platform
