#include "platform/text_encoding.h"

namespace orvik::platform {

// Linux's byte strings are UTF-8 already.
std::string program_text(std::string_view utf8) { return std::string(utf8); }

}  // namespace orvik::platform
