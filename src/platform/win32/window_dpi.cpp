#include "platform/window_dpi.h"

#include <windows.h>

#include "platform/win32/gdi_handles.h"

namespace orvik::platform {
namespace {

using DpiForWindow = UINT(WINAPI*)(HWND);

// Looked up on every call: older systems' user32 lacks it.
DpiForWindow dpi_for_window() {
  HMODULE user32 = ::GetModuleHandleA("user32.dll");
  if (user32 == nullptr) return nullptr;
  // Through the generic function type, which any function pointer converts from.
  return reinterpret_cast<DpiForWindow>(reinterpret_cast<void (*)()>(::GetProcAddress(user32, "GetDpiForWindow")));
}

}  // namespace

int GetWindowDpi(NativeWindow window) {
  HWND w = static_cast<HWND>(window);
  if (w == nullptr || !::IsWindow(w)) w = ::GetDesktopWindow();
  if (DpiForWindow query = dpi_for_window()) return static_cast<int>(query(w));
  const win32::ClientDC dc(w);
  return dc ? ::GetDeviceCaps(dc.get(), LOGPIXELSX) : 96;
}

Dpi list_client_dpi(const Window& window) {
  const int desktop = GetWindowDpi(nullptr);
  Dpi dpi{desktop, desktop};
  if (!window.HasWindow()) return dpi;
  const win32::ClientDC dc(static_cast<HWND>(window.Handle()));
  if (dc) dpi = {::GetDeviceCaps(dc.get(), LOGPIXELSX), ::GetDeviceCaps(dc.get(), LOGPIXELSY)};
  return dpi;
}

}  // namespace orvik::platform
