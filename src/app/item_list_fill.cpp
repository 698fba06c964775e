#include "app/item_list_fill.h"

#include "files/label_elision.h"
#include "files/path_primitives.h"
#include "platform/wait_cursor.h"
#include "thumbs/pass_budget.h"
#include "thumbs/thumb_services.h"
#include "thumbs/unreachable_roots.h"

namespace orvik {
namespace {

void RememberPath(ODLB_ItemListBox&, const std::string&) {}
void RememberPath(ODLB_DropItemListBox& list, const std::string& path) { list.Paths.push_back(path); }

// Looking up a thumbnail touches the item, which on a root that does not
// answer (a hung network mount) never returns; such rows are left without
// a thumbnail path. The files of a folder share its root, so one answer
// stands for all of them; a folder row may be a mount point of its own and
// is asked about by itself.
class AnsweringRoots {
 public:
  bool Reachable(const std::string& path) {
    const char last = last_char(path);
    const bool folder_row = last == '\\' || last == '/';
    const std::string folder = dir_part(path);
    if (!folder_row && folder == answered_folder_) return true;
    if (!RootReachable(path)) return false;
    if (!folder_row) answered_folder_ = folder;
    return true;
  }

 private:
  std::string answered_folder_;
};

// The budget is tested before each row's lookup, so the row in progress when
// the second runs out still gets its thumbnail path.
// Redrawing is off while the rows go in, as for the plain list: a control
// told of each row on its own spends more on that than on the row.
template <typename List>
bool FillRows(List& list, const FileList& pathList) {
  const platform::WaitCursor busy;
  list.SetRedraw(false);
  list.DeleteAllRows();
  const PassBudget budget;
  AnsweringRoots roots;
  for (const std::string& path : pathList) {
    const std::string label = elide_path(path, kRowLabelBudget);
    const bool in_budget = budget.Elapsed() < kPassBudgetMs;
    const std::string thumb = in_budget && roots.Reachable(path) ? ResolveThumbPath(path) : std::string();
    list.AddRow(path, label, thumb);
    RememberPath(list, path);
  }
  list.SetRedraw(true);
  return true;
}

}  // namespace

bool FillItemList(ODLB_ItemListBox& list, const FileList& pathList) { return FillRows(list, pathList); }
bool FillItemList(ODLB_DropItemListBox& list, const FileList& pathList) { return FillRows(list, pathList); }

}  // namespace orvik
