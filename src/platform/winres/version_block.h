// Looking up values in a version block: the VS_VERSIONINFO tree of
// length-prefixed entries that a version resource holds, addressed by a path
// of keys such as `\StringFileInfo\041104b0\OriginalFilename` (keys
// compared without regard to ASCII letter case, empty components ignored).
//
// The block comes from files written by others, so every length is checked
// against the entry that holds it: an entry shorter than its own header ends
// its list (a length of 0 would otherwise never advance), an entry or value
// longer than its parent is cut at the parent's end, and a key without a
// terminator makes its entry unreadable. Offsets are aligned to 4 bytes
// counted from the start of the block.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvik::platform::winres {

// Writers use 1 for text, but the system's service takes every type other
// than 0 for text: the stored length counts characters, also where the
// entry's children follow its value (a string table of type 2 with a value
// is found behind it).
inline constexpr std::uint16_t kVersionBinary = 0;

struct VersionEntry {
  std::uint16_t type = 0;          // kVersionBinary, or text
  std::uint16_t value_length = 0;  // as stored: characters for text, bytes for data
  // The value's bytes inside the block: for data the stored length (cut at
  // the entry's end), for text everything up to the entry's end, since
  // writers disagree about whether the stored length counts characters,
  // bytes or the terminator.
  std::span<const std::uint8_t> value;
};

std::optional<VersionEntry> find_version_entry(std::span<const std::uint8_t> block, std::string_view sub_block);

// The text of an entry up to its terminator, or to the end of its value when
// the terminator is missing, in UTF-8. Binary data is not converted, as the
// service's ANSI query leaves it: its bytes up to the first zero byte (for a
// string stored with type 0, usually its first character only).
std::string version_entry_text(const VersionEntry& entry);

// The block trimmed to the length its root entry gives itself (or left whole
// when that length claims more than there is); nothing when even the root's
// header is missing or claims less than itself.
std::optional<std::span<const std::uint8_t>> trim_version_block(std::span<const std::uint8_t> block);

}  // namespace orvik::platform::winres
