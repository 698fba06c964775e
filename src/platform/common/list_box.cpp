// The default owner-draw answers of a list box: nothing drawn, the platform's
// measure left alone, every pair of rows equal; drops and pointer moves
// ignored.
#include "platform/list_box.h"

namespace orvik::platform {

void ListBox::DrawItem(DrawItemRequest&) {}
void ListBox::MeasureItem(MeasureItemRequest&) {}
int ListBox::CompareItem(const CompareItemRequest&) { return 0; }
bool ListBox::PreCreateWindow(CreateParams&) { return true; }
std::string ListBox::ExtentText(int index) const { return GetText(index); }
void ListBox::OnControlBound() {}
void ListBox::OnDropFiles(const std::vector<std::string>&) {}
void ListBox::OnDropFileLeftOut(const std::string&) {}
void ListBox::OnMouseMove() {}

}  // namespace orvik::platform
