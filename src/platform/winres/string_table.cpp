/*
 * Finds one string by walking its block from the front, since the strings carry a length but no
 * terminator or index.
 */
#include "platform/winres/string_table.h"

#include "platform/winres/byte_reader.h"

namespace orvik::platform::winres {

std::u16string find_string(const std::vector<ResEntry>& entries, std::uint16_t id) {
  // Id 37 is in block 37 / 16 + 1 = 3, at slot 5, so five strings are skipped first.
  const auto block = find_resource(entries, kTypeString, static_cast<std::uint16_t>(id / 16 + 1));
  if (!block) return {};
  ByteReader in(block->data);
  for (unsigned slot = 0; slot <= id % 16u; ++slot) {
    std::uint16_t length = 0;
    if (!in.u16(length)) return {};
    if (slot == id % 16u) {
      std::u16string text;
      for (std::uint16_t k = 0; k < length; ++k) {
        std::uint16_t unit = 0;
        if (!in.u16(unit)) return {};
        text.push_back(static_cast<char16_t>(unit));
      }
      return text;
    }
    if (!in.skip(std::size_t{length} * 2)) return {};
  }
  return {};
}

}  // namespace orvik::platform::winres
