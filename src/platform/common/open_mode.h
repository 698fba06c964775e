// What an fopen mode string asks for, read once for both backends.
#pragma once

namespace orvik::platform {

struct OpenMode {
  bool valid = false;  // the string is one of the modes fopen knows
  bool read = false;
  bool write = false;     // anywhere in the file
  bool append = false;    // only at its end
  bool create = false;    // when missing
  bool truncate = false;  // emptied when it exists
};

// "r", "w" or "a", then any of "+" and "b" in either order (at most one
// each). Anything else is not valid.
OpenMode parse_open_mode(const char* mode);

}  // namespace orvik::platform
