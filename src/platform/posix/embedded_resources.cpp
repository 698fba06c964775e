/*
 * Finds the resources between two linked-in symbols, whose distance is the length; the bytes are
 * not copied.
 */
#include "platform/posix/embedded_resources.h"

extern "C" {
extern const std::uint8_t orvik_res_begin[];
extern const std::uint8_t orvik_res_end[];
}

namespace orvik::platform::posix {

std::span<const std::uint8_t> embedded_resources() {
  return {orvik_res_begin, static_cast<std::size_t>(orvik_res_end - orvik_res_begin)};
}

}  // namespace orvik::platform::posix
