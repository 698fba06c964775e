#include "thumbs/deferred_fill.h"

#include "app/plain_list.h"
#include "files/file_status.h"
#include "files/label_elision.h"
#include "files/path_primitives.h"
#include "platform/wait_cursor.h"
#include "progress/progress_meter.h"
#include "thumbs/pass_budget.h"
#include "thumbs/thumb_services.h"
#include "thumbs/unreachable_roots.h"

namespace orvik {
namespace {

constexpr std::uint16_t kTypeBits = 0xF000;
constexpr std::uint16_t kFolderType = 0x4000;

// Files are labelled with their name, folders with their shortened path.
std::string LabelFor(const std::string& path) {
  const char last = last_char(path);
  if (last == '\\' || last == '/') return elide_path(path, kRowLabelBudget);
  const std::string bare = strip_last_sep(path);
  if ((FileStatus(bare.c_str()).mode() & kTypeBits) == kFolderType) return elide_path(path, kRowLabelBudget);
  return file_part(bare);
}

template <typename List>
bool CompleteRows(List& list) {
  const platform::WaitCursor busy;
  ProgressMeter meter("SetODLB_D_I ...", static_cast<std::uint32_t>(list.RowCount()));
  const PassBudget budget;
  for (int i = 0; i < list.RowCount(); ++i) {
    meter.Step();
    if (budget.Elapsed() > kPassBudgetMs) break;
    const std::string path = list.GetPath(i);
    if (path.empty() || path_exists(list.GetThumbPath(i).c_str()) || !RootReachable(path)) continue;
    const std::string label = LabelFor(path);
    const std::string thumb = ResolveThumbPath(path);
    if (!path_exists(thumb.c_str())) RenderThumbnailFile(path, thumb);
    list.SetLabel(i, label);
    list.SetThumbPath(i, thumb);
  }
  FitHorizontalExtent(&list);
  return true;
}

}  // namespace

bool SetODLB_D_I(ODLB_ItemListBox& list) { return CompleteRows(list); }
bool SetODLB_D_I(ODLB_DropItemListBox& list) { return CompleteRows(list); }

}  // namespace orvik
