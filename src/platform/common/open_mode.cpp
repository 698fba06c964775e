#include "platform/common/open_mode.h"

namespace orvik::platform {

OpenMode parse_open_mode(const char* mode) {
  OpenMode parsed;
  if (mode == nullptr) return parsed;
  switch (mode[0]) {
    case 'r':
      parsed.read = true;
      break;
    case 'w':
      parsed.write = parsed.create = parsed.truncate = true;
      break;
    case 'a':
      parsed.append = parsed.create = true;
      break;
    default:
      return parsed;
  }
  bool plus = false;
  bool binary = false;
  for (const char* c = mode + 1; *c != '\0'; ++c) {
    bool& seen = *c == '+' ? plus : binary;
    if ((*c != '+' && *c != 'b') || seen) return OpenMode{};
    seen = true;
  }
  if (plus) {
    parsed.read = true;
    if (!parsed.append) parsed.write = true;
  }
  parsed.valid = true;
  return parsed;
}

}  // namespace orvik::platform
