// The compiled resources that the Linux build embeds in the program, in the
// resource compiler's .res form.
#pragma once

#include <cstdint>
#include <span>

namespace orvik::platform::posix {

// The name of the ELF section that holds them.
inline constexpr const char* kResourceSection = ".orvik_res";

std::span<const std::uint8_t> embedded_resources();

}  // namespace orvik::platform::posix
