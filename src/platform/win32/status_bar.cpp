/*
 * Finds a descendant window by control id, and gives a status bar its pane rectangles, text,
 * repainting and drawing context. The bar fetches its device context on the first successful
 * ClientContext call, lends that same one to later calls and releases it in its destructor, so a
 * context handed out must not be used after the bar is gone.
 */
#include "platform/status_bar.h"

#include <windows.h>
#include <commctrl.h>
// windows.h maps SetWindowText to its ANSI form; the seam keeps its own name.
#undef SetWindowText

#include "platform/win32/gdi_context.h"

namespace orvik::platform {
namespace {

struct Search {
  int id;
  HWND found;
};

BOOL CALLBACK match_id(HWND child, LPARAM l) {
  auto* search = reinterpret_cast<Search*>(l);
  if (::GetDlgCtrlID(child) != search->id) return TRUE;
  // Returning FALSE after this ends the enumeration, so the first match wins when several
  // descendants share the id.
  search->found = child;
  return FALSE;
}

}  // namespace

// EnumChildWindows walks every descendant, not only the direct children.
NativeWindow find_descendant(const Window& window, int id) {
  if (!window.HasWindow()) return nullptr;
  Search search{id, nullptr};
  ::EnumChildWindows(static_cast<HWND>(window.Handle()), match_id, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

StatusBar::~StatusBar() {
  if (client_device_ != nullptr) ::ReleaseDC(static_cast<HWND>(Handle()), static_cast<HDC>(client_device_));
}

Rect StatusBar::PaneRect(int index) const {
  RECT r{};
  // SB_GETRECT answers zero for a pane index that does not exist, which is treated like a missing
  // window.
  if (!HasWindow() || !::SendMessageA(static_cast<HWND>(Handle()), SB_GETRECT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(&r))) {
    return {};
  }
  return {r.left, r.top, r.right, r.bottom};
}

bool StatusBar::SetText(const std::string& text) { return SetWindowText(text); }

void StatusBar::Invalidate() {
  if (HasWindow()) ::InvalidateRect(static_cast<HWND>(Handle()), nullptr, TRUE);
}

std::unique_ptr<DrawingContext> StatusBar::ClientContext() {
  if (!HasWindow()) return nullptr;
  if (client_device_ == nullptr) client_device_ = ::GetDC(static_cast<HWND>(Handle()));
  if (client_device_ == nullptr) return nullptr;
  // Borrowed, because the bar keeps the device context for the next call.
  return std::make_unique<win32::GdiContext>(static_cast<HDC>(client_device_), win32::GdiContext::Ownership::Borrowed);
}

}  // namespace orvik::platform
