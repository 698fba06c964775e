#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/main_dialog.h"
#include "app/plain_list.h"
#include "platform/system_metrics.h"
#include "odlb/owner_drawn_list.h"
#include "res/resource_ids.h"
#include "support/private_cache.h"
#include "support/ui_driver.h"

ORVIK_SUITE_USES_PRIVATE_CACHE();

namespace orvik {
namespace {

// Records which rows the platform asked to have drawn, and what the store
// holds for them at that moment.
class RecordingList : public ODLB_ItemListBox {
 public:
  void DrawItem(platform::DrawItemRequest& request) override {
    if (request.item_id >= 0) drawn.emplace_back(request.item_id, GetPath(request.item_id));
    EXPECT_NE(request.dc, nullptr);
    ODLB_ItemListBox::DrawItem(request);
  }
  std::vector<std::pair<int, std::string>> drawn;
};

constexpr std::uint32_t kChildVisibleBorder = 0x40000000 | 0x10000000 | 0x00800000;  // WS_CHILD, WS_VISIBLE, WS_BORDER

TEST(OwnerDrawDelivery, DrawRequestsArriveForEveryRowWithTheStoresEntries) {
  MainDialog dialog;
  RecordingList list;
  testing::when_shown([&] {
    ASSERT_TRUE(list.Create(kChildVisibleBorder | platform::kListSort | platform::kListNotify, {4, 4, 300, 200}, dialog,
                            4242));
    EXPECT_EQ(list.GetStyle() & (platform::kListSort | platform::kListOwnerDrawFixed), platform::kListOwnerDrawFixed);
    EXPECT_EQ(list.GetExStyle() & platform::kExClientEdge, platform::kExClientEdge);
    for (const char* path : {"/c/zeta", "/c/alpha", "/c/mid"}) list.AddRow(path, path, "");
    list.drawn.clear();
    testing::paint_now(list);
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
  std::sort(list.drawn.begin(), list.drawn.end());
  list.drawn.erase(std::unique(list.drawn.begin(), list.drawn.end()), list.drawn.end());
  // Row i shows store entry i, in the store's order whatever the sort style.
  const std::vector<std::pair<int, std::string>> expected = {{0, "/c/zeta"}, {1, "/c/alpha"}, {2, "/c/mid"}};
  EXPECT_EQ(list.drawn, expected);
}

TEST(OwnerDrawDelivery, DialogBindsItsOwnerDrawnListsAndClicksShowTheRowsPath) {
  MainDialog dialog;
  testing::when_shown([&] {
    EXPECT_EQ(dialog.ItemList().Handle(), dialog.GetDlgItem(IDC_ITEM_LIST));
    EXPECT_EQ(dialog.DropList().Handle(), dialog.GetDlgItem(IDC_DROP_LIST));
    // The dialog filled both lists from its folder at initialisation.
    dialog.ItemList().DeleteAllRows();
    dialog.DropList().DeleteAllRows();
    dialog.ItemList().AddRow("/x/first", "first", "");
    dialog.ItemList().AddRow("/x/second", "second", "");
    testing::click_row(dialog.ItemList(), 1);
    EXPECT_EQ(testing::control_text(dialog, IDC_PATH_EDIT), "/x/second");
    dialog.DropList().AddRow("/y/only", "only", "");
    testing::click_row(dialog.DropList(), 0);
    EXPECT_EQ(testing::control_text(dialog, IDC_PATH_EDIT), "/y/only");
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
}

// The control's rows and the store go together, in both item lists and
// through both ways of emptying them.
TEST(OwnerDrawDelivery, ResettingEmptiesTheControlAsWellAsTheStore) {
  MainDialog dialog;
  testing::when_shown([&] {
    const auto check = [](auto& list, bool through_delete_all) {
      for (const char* path : {"/r/one", "/r/two", "/r/three"}) list.AddRow(path, path, "");
      ASSERT_EQ(list.GetCount(), list.RowCount());
      ASSERT_GE(list.GetCount(), 3);
      EXPECT_TRUE(through_delete_all ? list.DeleteAllRows() : list.ResetRows());
      EXPECT_EQ(list.GetCount(), 0);
      EXPECT_EQ(list.RowCount(), 0);
      list.AddRow("/r/again", "again", "");
      EXPECT_EQ(list.GetCount(), 1);
      EXPECT_EQ(list.GetPath(0), "/r/again");
      list.ResetRows();
    };
    for (const bool through_delete_all : {false, true}) {
      SCOPED_TRACE(through_delete_all ? "DeleteAllRows" : "ResetRows");
      {
        SCOPED_TRACE("item list");
        check(dialog.ItemList(), through_delete_all);
      }
      SCOPED_TRACE("drop list");
      check(dialog.DropList(), through_delete_all);
    }
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
}

}  // namespace
}  // namespace orvik

namespace orvik {
namespace {

TEST(OwnerDrawDelivery, AttachListSizesRowsFromTheListsFont) {
  MainDialog dialog;
  struct Case {
    int cell;
    int row_height;
  } const cases[] = {{12, 20}, {16, 24}};
  testing::when_shown([&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.cell);
      const testing::CellHeightFont font(dialog.ItemList(), c.cell);
      ASSERT_EQ(platform::ListFontMeasure(dialog.ItemList()).TextHeight("Test Apy_~|"), c.cell);
      EXPECT_TRUE(dialog.ItemList().AttachList());
      EXPECT_EQ(dialog.ItemList().GetRowHeight(), c.row_height);
    }
    ODLB_ItemListBox unbound;
    EXPECT_TRUE(unbound.AttachList());
    EXPECT_EQ(unbound.GetRowHeight(), 20);
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
}

// The owner-drawn controls keep no texts: their extent follows the widest
// label, with the plain list's formula. Label widths are kept from one fit
// to the next, so what changed in between must be measured afresh: a label,
// a row added, the rows refilled, the font.
TEST(OwnerDrawDelivery, ExtentOfAnItemListFollowsItsWidestLabel) {
  MainDialog dialog;
  testing::when_shown([&] {
    ODLB_ItemListBox& list = dialog.ItemList();
    const int bare = 2 * platform::system_metric(platform::SystemMetric::kEdgeWidth) +
                     platform::system_metric(platform::SystemMetric::kVScrollWidth);
    const auto fitted = [&] { return FitHorizontalExtent(&list) ? list.GetHorizontalExtent() - bare : -1; };
    const auto width = [&](const char* text) { return platform::ListFontMeasure(list).TextWidth(text); };
    list.DeleteAllRows();  // filled from the dialog's folder at initialisation
    list.AddRow("/a/1", "short", "");
    list.AddRow("/a/2", "a much longer label   ", "");
    EXPECT_EQ(fitted(), width("a much longer label"));
    ASSERT_TRUE(list.SetLabel(1, "mid label"));
    EXPECT_EQ(fitted(), width("mid label")) << "a label made shorter";
    list.AddRow("/a/3", "the longest label of them all", "");
    EXPECT_EQ(fitted(), width("the longest label of them all")) << "a row added";
    list.DeleteAllRows();
    list.AddRow("/b/1", "x", "");
    EXPECT_EQ(fitted(), width("x")) << "the rows refilled";
    {
      const testing::CellHeightFont larger(list, 40);
      ASSERT_GT(width("x"), platform::ListFontMeasure(dialog.DropList()).TextWidth("x"));
      EXPECT_EQ(fitted(), width("x")) << "another font";
    }
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
}

}  // namespace
}  // namespace orvik
