#include "platform/code_page_text.h"

#include <windows.h>

namespace orvik::platform {
namespace {

constexpr wchar_t kReplacement = L'\uFFFD';

}  // namespace

std::optional<DecodedText> decode_code_page(int code_page, std::string_view bytes) {
  const auto page = static_cast<UINT>(code_page);
  if (::IsValidCodePage(page) == FALSE) return std::nullopt;
  DecodedText decoded;
  while (!bytes.empty()) {
    std::size_t length = ::IsDBCSLeadByteEx(page, static_cast<BYTE>(bytes[0])) != FALSE && bytes.size() > 1 ? 2 : 1;
    wchar_t units[4];
    int count = ::MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(length), units, 4);
    if (count <= 0) {
      units[0] = kReplacement;
      count = 1;
      length = 1;
    }
    decoded.text.append(units, units + count);
    decoded.characters.push_back({length, static_cast<std::size_t>(count)});
    bytes.remove_prefix(length);
  }
  return decoded;
}

}  // namespace orvik::platform
