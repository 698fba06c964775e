#include "app/plain_list.h"

#include <algorithm>

#include "platform/system_metrics.h"

namespace orvik {
namespace {

std::string without_trailing_space(std::string text) {
  const std::size_t end = text.find_last_not_of(" \t\r\n\v\f");
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

}  // namespace

bool FillPlainList(const FileList& pathList, platform::ListBox* list) {
  if (list == nullptr || !list->HasWindow()) return false;
  list->SetRedraw(false);
  list->ResetContent();
  std::size_t bytes = 0;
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
    for (int i = 0; i < list->GetCount(); ++i) {
      widest = std::max(widest, measure.TextWidth(without_trailing_space(list->ExtentText(i))));
    }
  }
  list->SetHorizontalExtent(widest + 2 * platform::system_metric(platform::SystemMetric::kEdgeWidth) +
                            platform::system_metric(platform::SystemMetric::kVScrollWidth));
  return true;
}

}  // namespace orvik
