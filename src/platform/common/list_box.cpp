// The default owner-draw answers of a list box: nothing drawn, the platform's
// measure left alone, every pair of rows equal.
#include "platform/list_box.h"

namespace orvik::platform {

void ListBox::DrawItem(DrawItemRequest&) {}
void ListBox::MeasureItem(MeasureItemRequest&) {}
int ListBox::CompareItem(const CompareItemRequest&) { return 0; }
bool ListBox::PreCreateWindow(CreateParams&) { return true; }
std::string ListBox::ExtentText(int index) const { return GetText(index); }

}  // namespace orvik::platform
