/*
 * Writes a block of ANSI file names behind a header, and reads such a block back in either width.
 * The reader uses two cursors on the same bytes, one for the header and one set to the name list.
 * It hands read_names a small function that takes one unit of the right width, so a single loop
 * serves both.
 */
#include "platform/winres/drop_files_block.h"

#include <algorithm>

#include "platform/winres/byte_reader.h"

namespace orvik::platform::winres {
namespace {

void put_u32(std::vector<std::uint8_t>& block, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) block[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Names of either width until the empty name that closes the list; false
// when the block ends first.
template <typename Text, typename ReadUnit>
bool read_names(ReadUnit read_unit, std::vector<Text>& names) {
  for (;;) {
    Text name;
    for (;;) {
      typename Text::value_type unit{};
      if (!read_unit(unit)) return false;
      if (unit == 0) break;
      name.push_back(unit);
    }
    // A NUL right at the start of a name closes the list, so a list holding only that NUL is
    // complete with no names.
    if (name.empty()) return true;
    names.push_back(std::move(name));
  }
}

}  // namespace

std::vector<std::uint8_t> build_drop_files_block(const std::vector<std::string>& paths) {
  if (paths.empty()) return {};
  std::string list;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (i != 0) list += '\n';
    list += paths[i];
  }
  // One NUL ends the last path, the other closes the list: "a" and "b" give a, 0, b, 0, 0, five
  // bytes in a block of 20 + 5 + 1 = 26.
  list += "\n\n";
  std::replace(list.begin(), list.end(), '\n', '\0');
  std::vector<std::uint8_t> block(kDropFilesHeaderSize + list.size() + 1, 0);
  put_u32(block, 0, kDropFilesHeaderSize);
  std::copy(list.begin(), list.end(), block.begin() + kDropFilesHeaderSize);
  return block;
}

std::optional<DropFilesNames> read_drop_files_block(std::span<const std::uint8_t> block) {
  ByteReader header(block);
  std::uint32_t names_at = 0, x = 0, y = 0, non_client = 0, wide = 0;
  // The drop point and the non-client flag are read only to reach the wide flag.
  if (!header.u32(names_at) || !header.u32(x) || !header.u32(y) || !header.u32(non_client) || !header.u32(wide)) {
    return std::nullopt;
  }
  ByteReader list(block);
  if (!list.seek(names_at)) return std::nullopt;
  DropFilesNames names;
  names.wide = wide != 0;
  const bool complete =
      names.wide ? read_names<std::u16string>([&](char16_t& unit) {
                     std::uint16_t raw = 0;
                     if (!list.u16(raw)) return false;
                     unit = static_cast<char16_t>(raw);
                     return true;
                   }, names.utf16)
                 : read_names<std::string>([&](char& unit) {
                     std::uint8_t raw = 0;
                     if (!list.u8(raw)) return false;
                     unit = static_cast<char>(raw);
                     return true;
                   }, names.ansi);
  if (!complete) return std::nullopt;
  return names;
}

}  // namespace orvik::platform::winres
