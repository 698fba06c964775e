// Finding a resource in a PE file (a Windows program or library) read as
// plain bytes, not loaded: the resource tree's addresses are RVAs, mapped to
// file offsets through the section table. Every offset is checked against the
// file; the tree is walked at its three fixed levels (type, name, language),
// so a directory that points back at itself cannot loop.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace orvik::platform::winres {

// The bytes of the resource of the given numeric type and name, in the first
// language listed for it; nothing when the file has none or is damaged.
std::optional<std::span<const std::uint8_t>> find_pe_resource(std::span<const std::uint8_t> file, std::uint16_t type,
                                                              std::uint16_t name);

}  // namespace orvik::platform::winres
