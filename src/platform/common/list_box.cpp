// The default owner-draw answers of a list box: nothing drawn, the platform's
// measure left alone, every pair of rows equal; drops and pointer moves
// ignored. The row widths that the horizontal extent is fitted to.
#include "platform/list_box.h"

#include <algorithm>

namespace orvik::platform {

void ListBox::DrawItem(DrawItemRequest&) {}
void ListBox::MeasureItem(MeasureItemRequest&) {}
int ListBox::CompareItem(const CompareItemRequest&) { return 0; }
bool ListBox::PreCreateWindow(CreateParams&) { return true; }

void ListBox::OnControlBound() {}
void ListBox::OnDropFiles(const std::vector<std::string>&) {}
void ListBox::OnDropFileLeftOut(const std::string&) {}
void ListBox::OnMouseMove() {}

// The row count is asked again before every row, as the control may change.
int ListBox::WidestRowText(const ListFontMeasure& measure) {
  int widest = 0;
  for (int i = 0; i < GetCount(); ++i) widest = std::max(widest, measure.RowTextWidth(GetText(i)));
  return widest;
}

int ListFontMeasure::RowTextWidth(const std::string& text) const {
  const std::size_t end = text.find_last_not_of(" \t\r\n\v\f");
  return end == std::string::npos ? 0 : TextWidth(text.substr(0, end + 1));
}

const std::string& ListFontMeasure::FontKey() const { return font_key_; }

}  // namespace orvik::platform
