/*
 * Drives a Win32 LISTBOX control through its messages and measures texts in its font. Create makes
 * the window, attaches it and stores a pointer to this object as a window property; the destructor
 * takes both down again, but only for a window made here. Requests fetch the window through
 * control() and turn a missing one or an error into a plain answer such as false or 0.
 * ListFontMeasure holds a device context with the list's font selected for as long as it lives.
 */
#include "platform/list_box.h"

#include <windows.h>
#include <windowsx.h>

#include <vector>

#include "platform/win32/gdi_handles.h"
#include "platform/win32/list_messages.h"
#include "platform/win32/owner_draw.h"
#include "platform/win32/sorting_list_order.h"
#include "platform/win32/text_advances.h"

namespace orvik::platform {
namespace {

// The control's window, or null when the list has none: then every request
// below answers as the control would answer an error.
HWND control(const Window& list) { return list.HasWindow() ? static_cast<HWND>(list.Handle()) : nullptr; }

}  // namespace

// A window attached from elsewhere is left alone. An owned one is detached first, and its property
// is removed before DestroyWindow sends its messages, so that they cannot reach this dying object
// through it.
ListBox::~ListBox() {
  if (!owns_window_) return;
  HWND window = static_cast<HWND>(Detach());
  if (window == nullptr) return;
  ::RemovePropA(window, win32::kListObjectProperty);
  ::DestroyWindow(window);
}

bool ListBox::Create(std::uint32_t style, const Rect& rect, Window& parent, int id) {
  if (HasWindow() || !parent.HasWindow()) return false;
  // The window is made from params and not from the arguments, so what PreCreateWindow leaves
  // there is what counts.
  CreateParams params{style | WS_CHILD, 0, rect, id};
  if (!PreCreateWindow(params)) return false;
  HWND window = ::CreateWindowExA(params.ex_style, "LISTBOX", "", params.style, params.rect.left, params.rect.top,
                                  params.rect.width(), params.rect.height(), static_cast<HWND>(parent.Handle()),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(params.id)), ::GetModuleHandleA(nullptr),
                                  nullptr);
  if (window == nullptr) return false;
  Attach(window);
  // From here on the destructor destroys the window.
  owns_window_ = true;
  ::SetPropA(window, win32::kListObjectProperty, this);
  win32::route_list_messages(window);
  // A new control uses the system font until it is told otherwise. The font is shared: WM_SETFONT
  // does not make the control its owner.
  SetWindowFont(window, GetWindowFont(static_cast<HWND>(parent.Handle())), FALSE);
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
  HWND list = control(*this);
  if (list == nullptr) return false;
  const int index = ListBox_AddString(list, text.c_str());
  return index != LB_ERR && index != LB_ERRSPACE;
}

// A sorting list searches its rows for every row added and shifts those
// after it, which grows with the square of the rows; an empty one is given
// the rows in its own order instead, each appended where it belongs.
bool ListBox::AddStrings(const std::vector<std::string>& texts) {
  HWND list = control(*this);
  if (list == nullptr) return false;
  const std::uint32_t style = GetStyle();
  const bool owner_drawn = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
  // An owner-drawn list without LBS_HASSTRINGS keeps item data instead of texts and asks its owner
  // to compare them, so an order worked out from the texts would not apply.
  const bool sorts_texts = (style & LBS_SORT) != 0 && (!owner_drawn || (style & LBS_HASSTRINGS) != 0);
  bool added = true;
  if (!sorts_texts || GetCount() != 0) {
    // AddString stands to the left of &&, so one failed row does not keep the rest from being
    // tried.
    for (const std::string& text : texts) added = AddString(text) && added;
    return added;
  }
  // windowsx.h has no wrapper for LB_GETLOCALE.
  const LCID locale = static_cast<LCID>(::SendMessageA(list, LB_GETLOCALE, 0, 0));
  // The list's own locale decides the order, so that rows added later through AddString meet rows
  // sorted by the same rules.
  for (const std::size_t i : win32::sorting_list_order(texts, locale)) {
    // LB_INSERTSTRING at -1 appends without sorting, even in a list with LBS_SORT.
    const int index = ListBox_InsertString(list, -1, texts[i].c_str());
    added = index != LB_ERR && index != LB_ERRSPACE && added;
  }
  return added;
}

bool ListBox::AppendBlankRow() {
  HWND list = control(*this);
  if (list == nullptr) return false;
  const int index = ListBox_InsertString(list, -1, "");
  return index != LB_ERR && index != LB_ERRSPACE;
}

bool ListBox::ResetContent() {
  HWND list = control(*this);
  // LB_RESETCONTENT has no result to test, so the comma makes the answer true whenever there is a
  // window.
  return list != nullptr && (ListBox_ResetContent(list), true);
}

void ListBox::ReserveRows(int rows, std::size_t bytes) {
  // windowsx.h has no wrapper for this one.
  if (HWND list = control(*this)) {
    ::SendMessageA(list, LB_INITSTORAGE, static_cast<WPARAM>(rows), static_cast<LPARAM>(bytes));
  }
}

int ListBox::GetCount() const {
  HWND list = control(*this);
  const int count = list == nullptr ? LB_ERR : ListBox_GetCount(list);
  return count == LB_ERR ? 0 : count;
}

std::string ListBox::GetText(int index) const {
  HWND list = control(*this);
  if (list == nullptr) return {};
  const int length = ListBox_GetTextLen(list, index);
  if (length < 0) return {};
  // The length leaves out the terminating null that LB_GETTEXT writes, hence the extra byte. It
  // can also be more than the text needs, so the string is cut to the count actually copied.
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = ListBox_GetText(list, index, buffer.data());
  if (copied < 0) return {};
  return std::string(buffer.data(), static_cast<std::size_t>(copied));
}

int ListBox::GetCurSel() const {
  HWND list = control(*this);
  const int index = list == nullptr ? LB_ERR : ListBox_GetCurSel(list);
  return index == LB_ERR ? kNoSelection : index;
}

bool ListBox::GetSel(int index) const {
  HWND list = control(*this);
  // LB_GETSEL answers LB_ERR, which is negative, for a bad index; that counts as not selected.
  return list != nullptr && ListBox_GetSel(list, index) > 0;
}

bool ListBox::AcceptDroppedFiles() {
  HWND list = control(*this);
  return list != nullptr && win32::accept_dropped_files(list);
}

bool ListBox::SetCurSel(int index) {
  HWND list = control(*this);
  // LB_SETCURSEL returns LB_ERR when it clears the selection, although that worked, so
  // kNoSelection counts as success.
  return list != nullptr && (ListBox_SetCurSel(list, index) != LB_ERR || index == kNoSelection);
}

bool ListBox::SetItemHeight(int index, int height) {
  HWND list = control(*this);
  return list != nullptr && ListBox_SetItemHeight(list, index, height) != LB_ERR;
}

int ListBox::GetItemHeight(int index) const {
  HWND list = control(*this);
  const int height = list == nullptr ? LB_ERR : ListBox_GetItemHeight(list, index);
  return height == LB_ERR ? 0 : height;
}

int ListBox::GetHorizontalExtent() const {
  HWND list = control(*this);
  return list == nullptr ? LB_ERR : ListBox_GetHorizontalExtent(list);
}

void ListBox::SetHorizontalExtent(int extent) {
  if (HWND list = control(*this)) ListBox_SetHorizontalExtent(list, extent);
}

// Turning redrawing back on does not paint what changed meanwhile (Wine's
// list box does, Windows' leaves it to the caller).
void ListBox::SetRedraw(bool redraw) {
  HWND list = control(*this);
  if (list == nullptr) return;
  SetWindowRedraw(list, redraw ? TRUE : FALSE);
  if (redraw) ::InvalidateRect(list, nullptr, TRUE);
}

// The order of the members matters: the font is selected into dc before advances gets it, and on
// destruction the old font goes back before the context is released.
struct ListFontMeasure::Context {
  explicit Context(HWND list) : dc(list), font(dc.get(), GetWindowFont(list)), advances(dc.get()) {}
  win32::ClientDC dc;
  win32::SelectedObject font;
  win32::TextAdvances advances;
};

namespace {

// The font's description, which tells two fonts apart even where a handle
// value was used again; the system font has none.
std::string font_key(HFONT font) {
  LOGFONTA description{};
  if (font == nullptr || ::GetObjectA(font, sizeof description, &description) != sizeof description) return "system";
  // Makes sure the face name ends before it is appended below. A key looks like "-13 0 400 0 0
  // Arial".
  description.lfFaceName[LF_FACESIZE - 1] = '\0';
  return std::to_string(description.lfHeight) + ' ' + std::to_string(description.lfWidth) + ' ' +
         std::to_string(description.lfWeight) + ' ' + std::to_string(description.lfItalic) + ' ' +
         std::to_string(description.lfCharSet) + ' ' + description.lfFaceName;
}

}  // namespace

ListFontMeasure::ListFontMeasure(const ListBox& list) {
  // Without a window context_ stays null, and widths and heights come out as 0.
  if (!list.HasWindow()) return;
  const HWND control = static_cast<HWND>(list.Handle());
  // The font is selected once, here; after the list is given another font, a new measure is
  // needed.
  context_ = std::make_unique<Context>(control);
  font_key_ = font_key(GetWindowFont(control));
}

// Defined here because unique_ptr needs the complete Context to delete it.
ListFontMeasure::~ListFontMeasure() = default;

namespace {

SIZE text_extent(HDC dc, const std::string& text) {
  SIZE size{};
  if (dc == nullptr || !::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size)) return {};
  return size;
}

}  // namespace

int ListFontMeasure::TextWidth(const std::string& text) const {
  return context_ ? context_->advances.Width(text) : 0;
}

int ListFontMeasure::TextHeight(const std::string& text) const {
  return context_ ? text_extent(context_->dc.get(), text).cy : 0;
}

}  // namespace orvik::platform
