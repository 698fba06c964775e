#include "app/item_list_fill.h"

#include "files/label_elision.h"
#include "platform/wait_cursor.h"
#include "thumbs/pass_budget.h"
#include "thumbs/thumb_services.h"

namespace orvik {
namespace {

void RememberPath(ODLB_ItemListBox&, const std::string&) {}
void RememberPath(ODLB_DropItemListBox& list, const std::string& path) { list.Paths.push_back(path); }

// The budget is tested before each row's lookup, so the row in progress when
// the second runs out still gets its thumbnail path.
template <typename List>
bool FillRows(List& list, const FileList& pathList) {
  const platform::WaitCursor busy;
  list.DeleteAllRows();
  const PassBudget budget;
  for (const std::string& path : pathList) {
    const std::string label = elide_path(path, kRowLabelBudget);
    const std::string thumb = budget.Elapsed() < kPassBudgetMs ? ResolveThumbPath(path) : std::string();
    list.AddRow(path, label, thumb);
    RememberPath(list, path);
  }
  return true;
}

}  // namespace

bool FillItemList(ODLB_ItemListBox& list, const FileList& pathList) { return FillRows(list, pathList); }
bool FillItemList(ODLB_DropItemListBox& list, const FileList& pathList) { return FillRows(list, pathList); }

}  // namespace orvik
