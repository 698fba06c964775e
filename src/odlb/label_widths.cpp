#include "odlb/label_widths.h"

#include <algorithm>

namespace orvik {

int LabelWidths::Widest(const std::string& fontKey, int rows, const std::function<int(int)>& measure) {
  if (fontKey != font_key_) {
    widths_.clear();
    font_key_ = fontKey;
  }
  widths_.resize(static_cast<std::size_t>(std::max(rows, 0)), kUnknown);
  int widest = 0;
  for (std::size_t row = 0; row < widths_.size(); ++row) {
    if (widths_[row] == kUnknown) widths_[row] = std::max(measure(static_cast<int>(row)), 0);
    widest = std::max(widest, widths_[row]);
  }
  return widest;
}

void LabelWidths::Forget(int row) {
  if (row >= 0 && static_cast<std::size_t>(row) < widths_.size()) widths_[static_cast<std::size_t>(row)] = kUnknown;
}

void LabelWidths::Clear() { widths_.clear(); }

}  // namespace orvik
