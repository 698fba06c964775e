// The shell's dropped-files block (CF_HDROP): a 20-byte header (offset of
// the name list, drop point, non-client flag, wide flag), then the names,
// each ended by a NUL, and one more NUL after the last. Built here for files
// dragged out; read here, with every offset checked, for drops that arrive
// from other programs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvik::platform::winres {

inline constexpr std::uint32_t kDropFilesHeaderSize = 20;

// The block that offers `paths` as ANSI names: the header (names at offset
// 20, drop point and flags zero), the name list, and a spare NUL. Empty when
// there are no paths. A path holding a NUL or LF byte ends its name there,
// as the join by LF that makes the list implies.
std::vector<std::uint8_t> build_drop_files_block(const std::vector<std::string>& paths);

// The names of a block, in the block's order: ANSI bytes, or UTF-16 units
// when the block says its names are wide.
struct DropFilesNames {
  bool wide = false;
  std::vector<std::string> ansi;
  std::vector<std::u16string> utf16;
};

// None when the header is cut off, the name list starts outside the block,
// or the list runs to the end of the block without its closing empty name.
std::optional<DropFilesNames> read_drop_files_block(std::span<const std::uint8_t> block);

}  // namespace orvik::platform::winres
