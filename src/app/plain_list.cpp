/*
 * Refills a list box from a path list and then fits its horizontal scroll range, so the extent is
 * measured on the new rows.
 */
#include "app/plain_list.h"

#include "platform/system_metrics.h"

namespace orvik {

bool FillPlainList(const FileList& pathList, platform::ListBox* list) {
  if (list == nullptr || !list->HasWindow()) return false;
  list->SetRedraw(false);
  list->ResetContent();
  std::size_t bytes = 0;
  // The extra one per path leaves room for a terminator: paths of 3 and 5 characters reserve 10
  // bytes.
  for (const std::string& path : pathList) bytes += path.size() + 1;
  list->ReserveRows(static_cast<int>(pathList.size()), bytes);
  list->AddStrings(pathList);
  list->SetRedraw(true);
  return FitHorizontalExtent(list);
}

bool FitHorizontalExtent(platform::ListBox* list) {
  if (list == nullptr || !list->HasWindow()) return false;
  int widest = 0;
  {
    const platform::ListFontMeasure measure(*list);
    widest = list->WidestRowText(measure);
  }
  list->SetHorizontalExtent(widest + 2 * platform::system_metric(platform::SystemMetric::kEdgeWidth) +
                            platform::system_metric(platform::SystemMetric::kVScrollWidth));
  return true;
}

}  // namespace orvik
