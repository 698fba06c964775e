#include "platform/win32/shell_thumbnail.h"

#include <cstring>
#include <iterator>

#include "platform/shell_picture.h"
#include "platform/win32/bitmap_pixels.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/gdi_object.h"
#include "platform/win32/shell_item_id_list.h"

namespace orvik::platform::win32 {
namespace {

// The shell is given its names in Shift-JIS whatever the system's code page.
constexpr UINT kShellCodePage = 932;
constexpr DWORD kColourDepth = 32;

// Where the folder part ends: the last backslash, else the last slash,
// stepping over double-byte characters (a trail byte may be 0x5C).
std::size_t last_separator(const std::string& path) {
  std::size_t backslash = std::string::npos, slash = std::string::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    if (::IsDBCSLeadByteEx(kShellCodePage, byte) && i + 1 < path.size()) {
      ++i;
    } else if (byte == '\\') {
      backslash = i;
    } else if (byte == '/') {
      slash = i;
    }
  }
  return backslash != std::string::npos ? backslash : slash;
}

bool to_shell_text(const std::string& text, wchar_t (&buffer)[MAX_PATH]) {
  return ::MultiByteToWideChar(kShellCodePage, 0, text.c_str(), -1, buffer, MAX_PATH) > 0;
}

bool parse_name(IShellFolder& folder, const std::string& name, ShellItemIdList& list) {
  wchar_t wide[MAX_PATH];
  return to_shell_text(name, wide) &&
         SUCCEEDED(folder.ParseDisplayName(nullptr, nullptr, wide, nullptr, list.put(), nullptr)) &&
         list.get() != nullptr;
}

HRESULT ask_extractor(IShellFolder& folder, const ShellItemIdList& child, ComPtr<IExtractImage>& extractor) {
  PCUITEMID_CHILD children[] = {child.get()};
  return folder.GetUIObjectOf(nullptr, 1, children, IID_IExtractImage, nullptr,
                              reinterpret_cast<void**>(extractor.put()));
}

GdiObject extract_down_the_ladder(IExtractImage& extractor, Size request) {
  // The extractor may change the flags; each attempt passes them on as left.
  DWORD flags = IEIFLAG_SCREEN;
  for (std::size_t attempt = 0; attempt <= std::size(kShellSizeLadder); ++attempt) {
    const SIZE size = attempt == 0 ? SIZE{request.width, request.height}
                                   : SIZE{kShellSizeLadder[attempt - 1], kShellSizeLadder[attempt - 1]};
    wchar_t location[MAX_PATH] = {};
    const HRESULT located = extractor.GetLocation(location, MAX_PATH, nullptr, &size, kColourDepth, &flags);
    if (located != S_OK && located != E_PENDING) continue;
    HBITMAP bitmap = nullptr;
    extractor.Extract(&bitmap);
    if (bitmap != nullptr) return GdiObject(bitmap);
  }
  return {};
}

GdiObject extract_bitmap(ShellEntryPoints& shell, const std::string& path, Size request) {
  // Declared in the order obtained, so that they go in the reverse order.
  ComPtr<IMalloc> allocator;
  if (FAILED(shell.get_malloc(allocator.put())) || !allocator) return {};
  ComPtr<IShellFolder> desktop;
  if (FAILED(shell.get_desktop_folder(desktop.put())) || !desktop) return {};
  const std::size_t split = last_separator(path);
  ShellItemIdList folder_list(*allocator.get());
  if (!parse_name(*desktop.get(), split == std::string::npos ? std::string("\\") : path.substr(0, split), folder_list))
    return {};
  ComPtr<IShellFolder> folder;
  if (FAILED(desktop->BindToObject(folder_list.get(), nullptr, IID_IShellFolder,
                                   reinterpret_cast<void**>(folder.put()))) ||
      !folder)
    return {};
  ShellItemIdList child_list(*allocator.get());
  if (!parse_name(*folder.get(), split == std::string::npos ? path : path.substr(split + 1), child_list)) return {};
  ComPtr<IExtractImage> extractor;
  HRESULT answer = ask_extractor(*folder.get(), child_list, extractor);
  if (answer == CO_E_NOTINITIALIZED) {
    // Initialised for the rest of the thread's life: other callers on the
    // user-interface thread may hold COM objects by then.
    shell.co_initialize();
    answer = ask_extractor(*folder.get(), child_list, extractor);
  }
  if (FAILED(answer) || !extractor) return {};
  return extract_down_the_ladder(*extractor.get(), request);
}

}  // namespace

std::unique_ptr<DibSection> extract_thumbnail(ShellEntryPoints& shell, const std::string& path, Size request) {
  const GdiObject bitmap = extract_bitmap(shell, path, request);
  const std::optional<BitmapPixels> read = read_bitmap_pixels(static_cast<HBITMAP>(bitmap.get()));
  if (!read) return nullptr;
  std::unique_ptr<DibSection> section = create_dib_section(top_down_32bit_info(read->size));
  if (!section) return nullptr;
  std::memcpy(section->bits(), read->pixels.data(), read->pixels.size() * sizeof(std::uint32_t));
  return section;
}

}  // namespace orvik::platform::win32

namespace orvik::platform {

std::unique_ptr<DibSection> extract_shell_thumbnail(const std::string& path, Size request) {
  return win32::extract_thumbnail(win32::system_shell(), path, request);
}

}  // namespace orvik::platform
