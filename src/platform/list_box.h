// The platform's list box control, as the program's list objects use it.
// Rows are byte strings in the active ANSI code page. A list created with
// the sorting style keeps its rows in the platform's sorting order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"

namespace orvik::platform {

class DrawingContext;
class ListFontMeasure;

inline constexpr int kNoSelection = -1;

// List box styles the program sets or reads (LBS_ and WS_EX_ values).
inline constexpr std::uint32_t kListNotify = 0x1;
inline constexpr std::uint32_t kListSort = 0x2;
inline constexpr std::uint32_t kListOwnerDrawFixed = 0x10;
inline constexpr std::uint32_t kListOwnerDrawVariable = 0x20;
inline constexpr std::uint32_t kExClientEdge = 0x200;

// Owner-draw requests, as the platform delivers them for one row.
inline constexpr std::uint32_t kOwnerDrawListBox = 2;  // ODT_LISTBOX
inline constexpr std::uint32_t kActionDrawEntire = 0x1;
inline constexpr std::uint32_t kStateSelected = 0x1;
inline constexpr std::uint32_t kStateDisabled = 0x4;
inline constexpr std::uint32_t kStateFocus = 0x10;

struct DrawItemRequest {
  std::uint32_t control_type = kOwnerDrawListBox;
  std::uint32_t control_id = 0;
  int item_id = -1;  // the row, or -1 for an empty list's focus rectangle
  std::uint32_t action = 0;
  std::uint32_t state = 0;
  NativeWindow window = nullptr;
  DrawingContext* dc = nullptr;  // valid only during the request
  Rect rect;
  std::uintptr_t item_data = 0;
};

struct MeasureItemRequest {
  std::uint32_t control_type = kOwnerDrawListBox;
  std::uint32_t control_id = 0;
  int item_id = -1;
  std::uint32_t item_width = 0;
  std::uint32_t item_height = 0;  // the answer
  std::uintptr_t item_data = 0;
};

struct CompareItemRequest {
  std::uint32_t control_type = kOwnerDrawListBox;
  std::uint32_t control_id = 0;
  NativeWindow window = nullptr;
  int item_id1 = -1;
  std::uintptr_t item_data1 = 0;
  int item_id2 = -1;
  std::uintptr_t item_data2 = 0;
};

// What a list box that creates its own window is created with.
struct CreateParams {
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  Rect rect;
  int id = 0;
};

class ListBox : public Window {
 public:
  ListBox() = default;
  // A list that created its own window destroys it.
  ~ListBox() override;

  // Creates the list's own window as a child of `parent`, after
  // PreCreateWindow has had its say on the parameters.
  bool Create(std::uint32_t style, const Rect& rect, Window& parent, int id);
  // The window style the list has (the template's, or the created one's).
  std::uint32_t GetStyle() const;
  std::uint32_t GetExStyle() const;

  // Owner-draw requests the platform delivers to the list object.
  virtual void DrawItem(DrawItemRequest& request);
  virtual void MeasureItem(MeasureItemRequest& request);
  virtual int CompareItem(const CompareItemRequest& request);
  // Adjusts the creation parameters; false stops the creation.
  virtual bool PreCreateWindow(CreateParams& params);
  // The width of the widest row text, which the horizontal extent is fitted
  // to: each row's text as the control reports it, measured without its
  // trailing white space.
  virtual int WidestRowText(const ListFontMeasure& measure);
  // The name that assistive technology announces for row `index`.
  virtual std::string AccessibleText(int index) const { return GetText(index); }
  // Called once the object is bound to its control (and before the control
  // can deliver requests to it), so that a list can ask for more of the
  // control's events.
  virtual void OnControlBound();
  // Files dropped on a control that accepts them, in the drop's order. The
  // default handling ignores them.
  virtual void OnDropFiles(const std::vector<std::string>& files);
  // A dropped file that no path of the ANSI code page names (the platform
  // found no name for it that the code page can hold), left out of
  // OnDropFiles; `shown_name` has what the code page cannot hold replaced.
  // The default handling ignores it.
  virtual void OnDropFileLeftOut(const std::string& shown_name);
  // The pointer moved over the control, after the control's own handling.
  virtual void OnMouseMove();

  // Adds a row (at its sorted place in a sorting list); false on failure.
  bool AddString(const std::string& text);
  // Adds one row per text, in the order that AddString of each in turn
  // gives, without a sorting list searching its rows for every one of them.
  // False when a row could not be added.
  bool AddStrings(const std::vector<std::string>& texts);
  // Adds an empty row after the last one. Meant for owner-drawn lists that
  // keep no row texts: a sorting control would ask the owner to compare the
  // new row with some of the others on every add, and such rows have no order
  // of their own to be placed by.
  bool AppendBlankRow();
  bool ResetContent();
  // Prepares room for `rows` more rows of `bytes` text in all, so that a
  // large fill does not grow the list row by row.
  void ReserveRows(int rows, std::size_t bytes);
  int GetCount() const;
  // The row's text; empty for a row that does not exist.
  std::string GetText(int index) const;
  int GetCurSel() const;
  // Whether row `index` is selected; false for a row that does not exist.
  bool GetSel(int index) const;
  // From now on, files dropped on the control reach OnDropFiles.
  bool AcceptDroppedFiles();
  bool SetCurSel(int index);
  bool SetItemHeight(int index, int height);
  int GetItemHeight(int index) const;
  int GetHorizontalExtent() const;
  void SetHorizontalExtent(int extent);
  // While redrawing is off, changes are not shown.
  void SetRedraw(bool redraw);
  // Asks for every row to be painted again.
  void Invalidate();

 private:
  bool owns_window_ = false;
};

// Measures texts in the font the list reports, through a drawing context of
// the list's client area; the context's previous font is put back and the
// context released when the object goes.
class ListFontMeasure {
 public:
  explicit ListFontMeasure(const ListBox& list);
  ~ListFontMeasure();
  ListFontMeasure(const ListFontMeasure&) = delete;
  ListFontMeasure& operator=(const ListFontMeasure&) = delete;

  // Width of the text in pixels; 0 when nothing can be measured.
  int TextWidth(const std::string& text) const;
  // Width of the text without its trailing white space, as a row's text
  // counts for the list's horizontal extent.
  int RowTextWidth(const std::string& text) const;
  // Equal for two measures in the same font, so that widths measured with
  // one hold for the other.
  const std::string& FontKey() const;
  // Height of the text's line in pixels; 0 when nothing can be measured.
  int TextHeight(const std::string& text) const;

 private:
  struct Context;
  std::unique_ptr<Context> context_;
  std::string font_key_;
};

}  // namespace orvik::platform
