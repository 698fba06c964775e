#include "odlb/label_widths.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace orvik {
namespace {

// One list through a series of changes, each followed by a fit: which rows
// are measured and what the widest label is. A label's width is its value
// in `label`.
TEST(LabelWidths, AFitMeasuresOnlyWhatIsNotKnownInItsFont) {
  LabelWidths widths;
  std::vector<int> label = {5, 30, 7};
  const struct {
    const char* step;
    std::function<void()> change;
    const char* font;
    int rows;
    int widest;
    std::vector<int> measured;
  } steps[] = {
      {"first fit", [] {}, "A", 3, 30, {0, 1, 2}},
      {"nothing changed", [] {}, "A", 3, 30, {}},
      {"widest label made shorter", [&] { label[1] = 4, widths.Forget(1); }, "A", 3, 7, {1}},
      {"a row added", [&] { label.push_back(12); }, "A", 4, 12, {3}},
      {"rows outside the list forgotten", [&] { widths.Forget(-1), widths.Forget(99); }, "A", 4, 12, {}},
      {"the last rows gone", [] {}, "A", 2, 5, {}},
      {"and back", [] {}, "A", 4, 12, {2, 3}},
      {"another font", [] {}, "B", 4, 12, {0, 1, 2, 3}},
      {"rows refilled", [&] { label = {3}, widths.Clear(); }, "B", 1, 3, {0}},
      {"no rows", [&] { widths.Clear(); }, "B", 0, 0, {}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.change();
    std::vector<int> measured;
    const int widest = widths.Widest(s.font, s.rows, [&](int row) {
      measured.push_back(row);
      return label.at(static_cast<std::size_t>(row));
    });
    EXPECT_EQ(widest, s.widest);
    EXPECT_EQ(measured, s.measured);
  }
}

}  // namespace
}  // namespace orvik
