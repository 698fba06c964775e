/*
 * Builds the memory block of a file drop with UTF-16 names, and widens ANSI text for it.
 */
#include "support/win32/wide_drop.h"

#include "platform/winres/drop_files_block.h"

namespace orvik::testing {

std::wstring wide_from_ansi(const std::string& ansi) {
  const int length = ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), out.data(), length);
  return out;
}

platform::win32::OwnedGlobal wide_drop_block(const std::vector<std::wstring>& names) {
  std::vector<std::uint8_t> block(platform::winres::kDropFilesHeaderSize, 0);
  // The header starts with the offset of the names, which follow it directly.
  block[0] = platform::winres::kDropFilesHeaderSize;
  // The wide flag.
  block[16] = 1;
  for (const std::wstring& name : names) {
    for (wchar_t unit : name + L'\0') {
      // Low byte first: 0x0141 is stored as 41 01.
      block.push_back(static_cast<std::uint8_t>(unit & 0xFF));
      block.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
  }
  // An empty name ends the list.
  block.insert(block.end(), {0, 0});
  return platform::win32::global_copy_of(block);
}

}  // namespace orvik::testing
