#include "platform/list_box.h"

#include <windows.h>

#include <vector>

#include "platform/win32/gdi_handles.h"
#include "platform/win32/owner_draw.h"
#include "platform/win32/sorting_list_order.h"

namespace orvik::platform {
namespace {

LRESULT send(const Window& list, UINT message, WPARAM w = 0, LPARAM l = 0) {
  return list.HasWindow() ? ::SendMessageA(static_cast<HWND>(list.Handle()), message, w, l) : LB_ERR;
}

}  // namespace

ListBox::~ListBox() {
  if (!owns_window_) return;
  HWND window = static_cast<HWND>(Detach());
  if (window == nullptr) return;
  ::RemovePropA(window, win32::kListObjectProperty);
  ::DestroyWindow(window);
}

bool ListBox::Create(std::uint32_t style, const Rect& rect, Window& parent, int id) {
  if (HasWindow() || !parent.HasWindow()) return false;
  CreateParams params{style | WS_CHILD, 0, rect, id};
  if (!PreCreateWindow(params)) return false;
  HWND window = ::CreateWindowExA(params.ex_style, "LISTBOX", "", params.style, params.rect.left, params.rect.top,
                                  params.rect.width(), params.rect.height(), static_cast<HWND>(parent.Handle()),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(params.id)), ::GetModuleHandleA(nullptr),
                                  nullptr);
  if (window == nullptr) return false;
  Attach(window);
  owns_window_ = true;
  ::SetPropA(window, win32::kListObjectProperty, this);
  ::SendMessageA(window, WM_SETFONT, ::SendMessageA(static_cast<HWND>(parent.Handle()), WM_GETFONT, 0, 0), FALSE);
  return true;
}

std::uint32_t ListBox::GetStyle() const {
  return HasWindow() ? static_cast<std::uint32_t>(::GetWindowLongA(static_cast<HWND>(Handle()), GWL_STYLE)) : 0;
}

std::uint32_t ListBox::GetExStyle() const {
  return HasWindow() ? static_cast<std::uint32_t>(::GetWindowLongA(static_cast<HWND>(Handle()), GWL_EXSTYLE)) : 0;
}

void ListBox::Invalidate() {
  if (HasWindow()) ::InvalidateRect(static_cast<HWND>(Handle()), nullptr, TRUE);
}


bool ListBox::AddString(const std::string& text) {
  const LRESULT index = send(*this, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  return index != LB_ERR && index != LB_ERRSPACE;
}

// A sorting list searches its rows for every row added and shifts those
// after it, which grows with the square of the rows; an empty one is given
// the rows in its own order instead, each appended where it belongs.
bool ListBox::AddStrings(const std::vector<std::string>& texts) {
  if (!HasWindow()) return false;
  const std::uint32_t style = GetStyle();
  const bool owner_drawn = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
  const bool sorts_texts = (style & LBS_SORT) != 0 && (!owner_drawn || (style & LBS_HASSTRINGS) != 0);
  bool added = true;
  if (!sorts_texts || GetCount() != 0) {
    for (const std::string& text : texts) added = AddString(text) && added;
    return added;
  }
  const LCID locale = static_cast<LCID>(send(*this, LB_GETLOCALE));
  for (const std::size_t i : win32::sorting_list_order(texts, locale)) {
    const LRESULT index =
        send(*this, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(texts[i].c_str()));
    added = index != LB_ERR && index != LB_ERRSPACE && added;
  }
  return added;
}

bool ListBox::ResetContent() { return HasWindow() && (send(*this, LB_RESETCONTENT), true); }

void ListBox::ReserveRows(int rows, std::size_t bytes) {
  send(*this, LB_INITSTORAGE, static_cast<WPARAM>(rows), static_cast<LPARAM>(bytes));
}

int ListBox::GetCount() const {
  const LRESULT count = send(*this, LB_GETCOUNT);
  return count == LB_ERR ? 0 : static_cast<int>(count);
}

std::string ListBox::GetText(int index) const {
  const LRESULT length = send(*this, LB_GETTEXTLEN, static_cast<WPARAM>(index));
  if (length == LB_ERR || length < 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT copied = send(*this, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  if (copied == LB_ERR) return {};
  return std::string(buffer.data(), static_cast<std::size_t>(copied));
}

int ListBox::GetCurSel() const {
  const LRESULT index = send(*this, LB_GETCURSEL);
  return index == LB_ERR ? kNoSelection : static_cast<int>(index);
}

bool ListBox::SetCurSel(int index) {
  return send(*this, LB_SETCURSEL, static_cast<WPARAM>(index)) != LB_ERR || index == kNoSelection;
}

bool ListBox::SetItemHeight(int index, int height) {
  return send(*this, LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(height, 0)) != LB_ERR;
}

int ListBox::GetItemHeight(int index) const {
  const LRESULT height = send(*this, LB_GETITEMHEIGHT, static_cast<WPARAM>(index));
  return height == LB_ERR ? 0 : static_cast<int>(height);
}

int ListBox::GetHorizontalExtent() const { return static_cast<int>(send(*this, LB_GETHORIZONTALEXTENT)); }

void ListBox::SetHorizontalExtent(int extent) { send(*this, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent)); }

void ListBox::SetRedraw(bool redraw) { send(*this, WM_SETREDRAW, redraw ? TRUE : FALSE); }

struct ListFontMeasure::Context {
  explicit Context(HWND list)
      : dc(list), font(dc.get(), reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0))) {}
  win32::ClientDC dc;
  win32::SelectedObject font;
};

ListFontMeasure::ListFontMeasure(const ListBox& list) {
  if (list.HasWindow()) context_ = std::make_unique<Context>(static_cast<HWND>(list.Handle()));
}

ListFontMeasure::~ListFontMeasure() = default;

namespace {

SIZE text_extent(HDC dc, const std::string& text) {
  SIZE size{};
  if (dc == nullptr || !::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size)) return {};
  return size;
}

}  // namespace

int ListFontMeasure::TextWidth(const std::string& text) const {
  return context_ ? text_extent(context_->dc.get(), text).cx : 0;
}

int ListFontMeasure::TextHeight(const std::string& text) const {
  return context_ ? text_extent(context_->dc.get(), text).cy : 0;
}

}  // namespace orvik::platform
