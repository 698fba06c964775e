// The Linux backend's counterpart of GetLastError for drawing calls: the
// Windows error numbers that describe our failures, kept per thread.
#pragma once

#include <cstdint>

namespace orvik::platform::qt {

inline constexpr std::uint32_t kErrorInvalidHandle = 6;
inline constexpr std::uint32_t kErrorNotEnoughMemory = 8;
inline constexpr std::uint32_t kErrorInvalidParameter = 87;

void set_error(std::uint32_t code);

}  // namespace orvik::platform::qt
