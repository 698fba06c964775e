// The platform's list box control, as the program's list objects use it.
// Rows are byte strings in the active ANSI code page. A list created with
// the sorting style keeps its rows in the platform's sorting order.
#pragma once

#include <memory>
#include <string>

#include "platform/window.h"

namespace orvik::platform {

inline constexpr int kNoSelection = -1;

class ListBox : public Window {
 public:
  // Adds a row (at its sorted place in a sorting list); false on failure.
  bool AddString(const std::string& text);
  bool ResetContent();
  // Prepares room for `rows` more rows of `bytes` text in all, so that a
  // large fill does not grow the list row by row.
  void ReserveRows(int rows, std::size_t bytes);
  int GetCount() const;
  // The row's text; empty for a row that does not exist.
  std::string GetText(int index) const;
  int GetCurSel() const;
  bool SetCurSel(int index);
  bool SetItemHeight(int index, int height);
  int GetItemHeight(int index) const;
  int GetHorizontalExtent() const;
  void SetHorizontalExtent(int extent);
  // While redrawing is off, changes are not shown.
  void SetRedraw(bool redraw);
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

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

}  // namespace orvik::platform
