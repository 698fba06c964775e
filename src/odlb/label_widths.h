// The measured widths of an owner-drawn list's labels, kept between fits of
// the list's horizontal extent: a fit measures only the labels set since the
// last one, which keeps a fit after a pass or a batch of background rows
// short however long the list is.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orvik {

class LabelWidths {
 public:
  // The widest of the first `rows` labels in the font named by `fontKey`;
  // `measure(i)` is asked for each label whose width is not known in that
  // font.
  int Widest(const std::string& fontKey, int rows, const std::function<int(int)>& measure);
  // Row `row` has a new label.
  void Forget(int row);
  // The rows are gone.
  void Clear();

 private:
  static constexpr int kUnknown = -1;
  std::string font_key_;
  std::vector<int> widths_;
};

}  // namespace orvik
