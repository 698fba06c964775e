// The text chunks (tEXt) of a PNG file, read from the bytes before its
// first image data, and added to a PNG that has none. Qt's own PNG text
// support takes ':' in a key for a separator, so the freedesktop keys
// ("Thumb::URI", "Thumb::MTime") are read and written here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace orvik::platform::posix {

using PngText = std::vector<std::pair<std::string, std::string>>;

// The keyword/text pairs of every whole tEXt chunk before the first IDAT,
// in file order; `png` may be the file's head only, and reading stops at a
// chunk that runs past it. Nothing when the bytes do not start with the PNG
// signature and a whole IHDR chunk, or a chunk fails its CRC.
std::optional<PngText> read_png_text(std::span<const std::uint8_t> png);

// The value of `key` in `text`, or nothing.
std::optional<std::string> png_text_value(const PngText& text, const std::string& key);

// `png` with a tEXt chunk for each pair placed right after IHDR, so that
// readers find them without decoding. Empty when `png` has no IHDR first or
// a key is not 1 to 79 bytes without a zero byte.
std::vector<std::uint8_t> with_png_text(std::span<const std::uint8_t> png, const PngText& text);

}  // namespace orvik::platform::posix
