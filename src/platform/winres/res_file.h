// Reading the resource compiler's .res container: a sequence of resources,
// each with its type, name, language and bytes. The Linux build embeds
// Orvik's compiled resources in this form; every read is bounds-checked, so
// a damaged container answers the resources before the damage.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvik::platform::winres {

inline constexpr std::uint16_t kTypeIcon = 3;
inline constexpr std::uint16_t kTypeDialog = 5;
inline constexpr std::uint16_t kTypeString = 6;
inline constexpr std::uint16_t kTypeGroupIcon = 14;
inline constexpr std::uint16_t kTypeVersion = 16;

// A resource type or name: a number, or a text when `id` is 0.
struct ResName {
  std::uint16_t id = 0;
  std::u16string text;
  bool operator==(const ResName&) const = default;
};

struct ResEntry {
  ResName type;
  ResName name;
  std::uint16_t language = 0;
  std::span<const std::uint8_t> data;  // a view into the parsed bytes
};

std::vector<ResEntry> parse_res_file(std::span<const std::uint8_t> bytes);

// The first resource of a numeric type and name, in any language.
std::optional<ResEntry> find_resource(const std::vector<ResEntry>& entries, std::uint16_t type, std::uint16_t name);

}  // namespace orvik::platform::winres
