// The version block that a program file carries: resource type 16 (version),
// name 1, in its first language, either in the resource section of a PE file
// or in the compiled resources (.res form) that an ELF program keeps in a
// section of its own. The block is trimmed to the length its root gives.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orvik::platform::winres {

inline constexpr std::uint16_t kVersionInfoName = 1;

std::optional<std::span<const std::uint8_t>> find_version_block(std::span<const std::uint8_t> file,
                                                                std::string_view resource_section);

}  // namespace orvik::platform::winres
