// The code page that a font's character set stands for: the bytes of text
// drawn with the font are characters of that code page.
#pragma once

#include <cstdint>
#include <optional>

namespace orvik::platform::emf {

inline constexpr std::uint8_t kSymbolCharset = 2;
// The code page that GDI takes for the default and OEM sets and for sets it
// does not know: the system's, Shift-JIS on the systems the metafiles
// we show come from.
inline constexpr int kSystemCodePage = 932;

// Nothing for the symbol set, whose bytes choose glyphs, not characters.
std::optional<int> code_page_of_charset(std::uint8_t charset);

}  // namespace orvik::platform::emf
