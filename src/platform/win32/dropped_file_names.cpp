#include "platform/win32/dropped_file_names.h"

#include <optional>

namespace orvik::platform::win32 {
namespace {

// The text in the ANSI code page, or none when a character has no exact
// counterpart there. No best fit: that could turn a character into a
// separator or a different file's name.
std::optional<std::string> exact_ansi(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::nullopt;
  std::string out(static_cast<std::size_t>(length), '\0');
  BOOL lossy = FALSE;
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), out.data(), length,
                        nullptr, &lossy);
  if (lossy) return std::nullopt;
  return out;
}

// For the report only: the replacement character marks what was lost.
std::string shown_ansi(const std::wstring& text) {
  const int length = ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
  if (length <= 0) return {};
  std::string out(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), length, nullptr, nullptr);
  return out;
}

std::optional<std::string> short_ansi_name(const std::wstring& path) {
  const DWORD needed = ::GetShortPathNameW(path.c_str(), nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::wstring short_path(needed, L'\0');
  const DWORD written = ::GetShortPathNameW(path.c_str(), short_path.data(), needed);
  if (written == 0 || written >= needed) return std::nullopt;
  short_path.resize(written);
  return exact_ansi(short_path);
}

std::wstring wide_of(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

AnsiDrop ansi_file_names(const std::vector<std::wstring>& wide_names) {
  AnsiDrop drop;
  for (const std::wstring& name : wide_names) {
    if (auto ansi = exact_ansi(name)) {
      drop.names.push_back(std::move(*ansi));
    } else if (auto short_name = short_ansi_name(name)) {
      drop.names.push_back(std::move(*short_name));
    } else {
      drop.left_out.push_back(shown_ansi(name));
    }
  }
  return drop;
}

AnsiDrop ansi_file_names(const winres::DropFilesNames& names) {
  if (!names.wide) return {names.ansi, {}};
  std::vector<std::wstring> wide_names;
  wide_names.reserve(names.utf16.size());
  for (const std::u16string& name : names.utf16) wide_names.push_back(wide_of(name));
  return ansi_file_names(wide_names);
}

std::vector<std::wstring> QueryDroppedFiles(HDROP drop) {
  std::vector<std::wstring> names;
  const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
    std::wstring name(static_cast<std::size_t>(length) + 1, L'\0');
    ::DragQueryFileW(drop, i, name.data(), length + 1);
    name.resize(name.find(L'\0'));
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace orvik::platform::win32
