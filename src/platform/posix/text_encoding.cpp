/*
 * Passes UTF-8 text through as a byte-for-byte copy, without validating it.
 */
#include "platform/text_encoding.h"

namespace orvik::platform {

std::string program_text(std::string_view utf8) { return std::string(utf8); }

}  // namespace orvik::platform
