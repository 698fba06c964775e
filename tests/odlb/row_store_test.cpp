/*
 * Checks the row store inside ODLB_ItemRenderer, first directly and then through the list classes
 * that forward to it, without creating a window. Paths, labels and thumbnail paths are columns
 * that grow separately, and the path column alone gives the row count. Reading outside a column
 * answers an empty string, so a partly filled row can be read like a full one.
 */
#include <gtest/gtest.h>

#include "odlb/odlb_item_renderer.h"
#include "odlb/owner_drawn_list.h"

namespace orvik {
namespace {

TEST(RowStore, ColumnsGrowOnWriteAndAnswerEmptyOutside) {
  ODLB_ItemRenderer store;
  ASSERT_TRUE(store.AddRow("C:\\a\\one.txt", "one", "t1"));
  ASSERT_TRUE(store.AddRow("C:\\a\\two.txt", "two", ""));
  EXPECT_EQ(store.RowCount(), 2);

  // Only the thumbnail column grows, to six entries; those it skips, 2 to 4, read as empty.
  ASSERT_TRUE(store.SetThumbPath(5, "t5"));
  EXPECT_EQ(store.RowCount(), 2);  // counted by the path column only
  struct Row {
    int index;
    const char* path;
    const char* label;
    const char* thumb;
  } const rows[] = {
      {0, "C:\\a\\one.txt", "one", "t1"}, {1, "C:\\a\\two.txt", "two", ""}, {2, "", "", ""},
      {4, "", "", ""},                    {5, "", "", "t5"},               {6, "", "", ""},
      {-1, "", "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(store.GetPath(row.index), row.path);
    EXPECT_EQ(store.GetLabel(row.index), row.label);
    EXPECT_EQ(store.GetThumbPath(row.index), row.thumb);
  }

  ASSERT_TRUE(store.SetLabel(0, "first"));
  EXPECT_EQ(store.GetLabel(0), "first");
  EXPECT_EQ(store.GetPath(0), "C:\\a\\one.txt");
  // Writing path 3 also creates an empty path 2, so the count goes from 2 to 4, while the label
  // column stays short.
  ASSERT_TRUE(store.SetPath(3, "p3"));
  EXPECT_EQ(store.RowCount(), 4);
  EXPECT_EQ(store.GetLabel(3), "");

  ASSERT_TRUE(store.ClearRows());
  EXPECT_EQ(store.RowCount(), 0);
  // Row 5 lay beyond the counted rows, so clearing must empty the whole column and not just the
  // first RowCount entries.
  EXPECT_EQ(store.GetThumbPath(5), "");
}

TEST(RowStore, MeasureAnswersTheStoredHeightAndCompareAnswersEqual) {
  ODLB_ItemRenderer renderer;
  EXPECT_EQ(renderer.GetRowHeight(), 20);
  ASSERT_TRUE(renderer.SetRowHeight(33));
  platform::MeasureItemRequest measure;
  // Any value other than 33 would do: it shows that MeasureItem overwrites what the request came
  // with.
  measure.item_height = 7;
  EXPECT_TRUE(renderer.MeasureItem(measure));
  EXPECT_EQ(measure.item_height, 33u);
  platform::CompareItemRequest compare;
  // Both the ids and the data differ, yet the answer is 0, so comparing gives no reason to reorder
  // rows.
  compare.item_id1 = 0;
  compare.item_id2 = 9;
  compare.item_data1 = 1;
  compare.item_data2 = 2;
  EXPECT_EQ(renderer.CompareItem(compare), 0);
}

// Without a window the lists still keep their store: the control's answers
// are ignored.
TEST(OwnerDrawnLists, ListOperationsForwardToTheItemRenderer) {
  ODLB_DropItemListBox list;
  list.Paths = {"C:\\x", "C:\\y"};
  ASSERT_TRUE(list.AddRow("C:\\x", "x", "tx"));
  ASSERT_TRUE(list.SetThumbPath(0, "changed"));
  EXPECT_EQ(list.GetThumbPath(0), "changed");
  EXPECT_EQ(list.GetLabel(0), "x");
  ASSERT_TRUE(list.SetRowHeight(24));
  EXPECT_EQ(list.GetRowHeight(), 24);

  // Paths was filled by hand, apart from the store, and this one call has to empty both.
  ASSERT_TRUE(list.DeleteAllRows());
  EXPECT_TRUE(list.Paths.empty());
  EXPECT_EQ(list.RowCount(), 0);

  ODLB_ItemListBox items;
  items.AddRow("p", "l", "t");
  ASSERT_TRUE(items.DeleteAllRows());
  EXPECT_EQ(items.GetPath(0), "");
}

TEST(OwnerDrawnLists, SelfCreatedListsGetOwnerDrawStylesAndEdge) {
  platform::CreateParams params;
  // The sort style must go, variable row height must become fixed, and the notify style must
  // survive.
  params.style = platform::kListSort | platform::kListOwnerDrawVariable | platform::kListNotify;
  ODLB_ListBox list;
  ASSERT_TRUE(list.PreCreateWindow(params));
  EXPECT_EQ(params.style, platform::kListOwnerDrawFixed | platform::kListNotify);
  EXPECT_EQ(params.ex_style, platform::kExClientEdge);
}

}  // namespace
}  // namespace orvik
