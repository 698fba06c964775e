// Finding a section of a little-endian ELF file (32 or 64 bit) by name, read
// as plain bytes through its section headers. Every offset is checked
// against the file; sections without bytes in the file are never answered.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orvik::platform::winres {

std::optional<std::span<const std::uint8_t>> find_elf_section(std::span<const std::uint8_t> file,
                                                              std::string_view name);

}  // namespace orvik::platform::winres
