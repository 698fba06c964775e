#include "thumbs/deferred_fill.h"

#include "app/plain_list.h"
#include "platform/wait_cursor.h"
#include "progress/progress_meter.h"
#include "thumbs/background_completion.h"
#include "thumbs/pass_budget.h"
#include "thumbs/row_completion.h"
#include "thumbs/thumb_freshness.h"
#include "thumbs/thumb_services.h"

namespace orvik {
namespace {

template <typename List>
void RunPass(List& list) {
  const platform::WaitCursor busy;
  ProgressMeter meter("SetODLB_D_I ...", static_cast<std::uint32_t>(list.RowCount()));
  const PassBudget budget;
  for (int i = 0; i < list.RowCount(); ++i) {
    meter.Step();
    if (budget.Elapsed() > kPassBudgetMs) break;
    const std::string path = list.GetPath(i);
    if (!RowWantsThumbnail(path, list.GetThumbPath(i))) continue;
    const std::string label = CompletedRowLabel(path);
    const std::string thumb = ResolveThumbPath(path);
    if (!ThumbnailStands(path, thumb)) RenderThumbnailFile(path, thumb);
    list.SetLabel(i, label);
    list.SetThumbPath(i, thumb);
  }
  FitHorizontalExtent(&list);
}

// A list that the dialog has handed to background work gets the rows this
// pass leaves completed afterwards; the rows it was filled with before are
// no longer waited for.
template <typename List>
bool CompleteRows(List& list) {
  BackgroundCompletion* background = BackgroundFor(list);
  if (background != nullptr) background->CancelFor(list);
  RunPass(list);
  if (background != nullptr) background->ContinueAfterPass(list);
  return true;
}

}  // namespace

bool SetODLB_D_I(ODLB_ItemListBox& list) { return CompleteRows(list); }
bool SetODLB_D_I(ODLB_DropItemListBox& list) { return CompleteRows(list); }

}  // namespace orvik
