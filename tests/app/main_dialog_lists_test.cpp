#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "app/item_list_fill.h"
#include "app/main_dialog.h"
#include "platform/control_binding.h"
#include "platform/separator.h"
#include "res/resource_ids.h"
#include "support/child_process.h"
#include "support/file_checks.h"
#include "support/temp_folder.h"
#include "support/ui_driver.h"
#include "thumbs/cache_root.h"
#include "thumbs/deferred_fill.h"
#include "thumbs/thumbnail_checks.h"

namespace orvik {
namespace {

using testing::run_dialog;

// A metafile begins with its header record, whose signature is " EMF".
bool is_metafile(const std::string& path) {
  const std::string bytes = testing::file_bytes(path);
  return bytes.size() >= 44 && bytes.compare(40, 4, " EMF") == 0;
}

// Reports what differs on the standard error and counts it.
struct ChildChecks {
  int failures = 0;
  void operator()(bool ok, const std::string& what) {
    if (ok) return;
    std::cerr << "child: " << what << '\n';
    ++failures;
  }
};

// Both owner-drawn lists hold one row per entry of the program's folder, in
// the listing's order and with labels; only the drop list records the
// paths; rows with a thumbnail point at a metafile in the private cache.
template <typename List>
void check_rows(List& list, const FileList& files, const std::string& cache, const std::string& which,
                ChildChecks& check, int& rendered) {
  check(list.RowCount() == static_cast<int>(files.size()), which + ": store rows differ from the listing");
  check(list.GetCount() == static_cast<int>(files.size()), which + ": control rows differ from the listing");
  for (int row = 0; row < list.RowCount(); ++row) {
    const std::string at = which + " row " + std::to_string(row);
    check(list.GetPath(row) == files[static_cast<std::size_t>(row)], at + " has path " + list.GetPath(row));
    check(!list.GetLabel(row).empty(), at + " has no label");
    const std::string thumb = list.GetThumbPath(row);
    if (thumb.empty()) continue;
    check(is_metafile(thumb), at + " points at " + thumb + ", not a metafile");
    check(thumb.rfind(cache, 0) == 0, at + " has its thumbnail outside the private cache: " + thumb);
    rendered += is_metafile(thumb) ? 1 : 0;
  }
}

ORVIK_CHILD_PROCESS(owner_drawn_lists_after_initialisation) {
  MainDialog dialog;
  ChildChecks check;
  run_dialog(dialog, [&] {
    const FileList& files = dialog.Files();
    check(files.size() == 4, "the folder lists " + std::to_string(files.size()) + " entries");
    const std::string cache = testing::child_arguments().at(0) + platform::kPathSeparator;
    int rendered = 0;
    check_rows(dialog.ItemList(), files, cache, "item list", check, rendered);
    check_rows(dialog.DropList(), files, cache, "drop list", check, rendered);
    check(rendered > 0, "no row got a thumbnail");
    check(dialog.DropList().Paths == files, "the drop list does not record the listing");
  });
  return check.failures;
}

// The cache folder goes to the child without its closing separator, which a
// Windows command line would take for an escaped quote.
TEST(MainDialogLists, BothOwnerDrawnListsShowTheFolderWithThumbnails) {
  const testing::CacheRoot cache;
  testing::TempFolder program_folder;
  program_folder.write_file("quadrants.bmp", testing::quadrant_bmp(32, 32));
  program_folder.write_file("notes.txt", "some words");
  program_folder.make_folder("inner");
  EXPECT_EQ(testing::run_child_copy(program_folder.path(), "orvik-under-test", "owner_drawn_lists_after_initialisation",
                                       {cache.folder().path()}),
            0);
  EXPECT_FALSE(testing::present(program_folder.path() + platform::kPathSeparator + "Cache.tmp"));
}

TEST(MainDialogLists, AnEmptyListingLeavesBothListsEmpty) {
  MainDialog dialog;
  run_dialog(dialog, [&] {
    ASSERT_GT(dialog.ItemList().RowCount(), 0);
    FillItemList(dialog.ItemList(), FileList{});
    SetODLB_D_I(dialog.ItemList());
    FillItemList(dialog.DropList(), FileList{});
    SetODLB_D_I(dialog.DropList());
    for (platform::ListBox* list : {static_cast<platform::ListBox*>(&dialog.ItemList()),
                                    static_cast<platform::ListBox*>(&dialog.DropList())}) {
      EXPECT_EQ(list->GetCount(), 0);
    }
    EXPECT_EQ(dialog.ItemList().RowCount(), 0);
    EXPECT_EQ(dialog.DropList().RowCount(), 0);
    EXPECT_TRUE(dialog.DropList().Paths.empty());
  });
}

// Counts the comparisons the control asks for.
class CountingItemList : public ODLB_ItemListBox {
 public:
  int CompareItem(const platform::CompareItemRequest& request) override {
    ++compares;
    return ODLB_ItemListBox::CompareItem(request);
  }
  int compares = 0;
};

// The template's owner-drawn controls sort; rows are appended all the same,
// in the store's order, without the control asking for comparisons.
TEST(MainDialogLists, RowsReachASortingControlWithoutComparisons) {
  MainDialog dialog;
  run_dialog(dialog, [&] {
    const platform::NativeWindow control = dialog.GetDlgItem(IDC_ITEM_LIST);
    CountingItemList counting;
    counting.Attach(control);
    platform::bind_control(control, counting);
    EXPECT_NE(counting.GetStyle() & platform::kListSort, 0u);
    counting.ResetRows();
    const FileList paths{"c", "a", "b", "a", "d", "e", "f", "g"};
    for (const std::string& path : paths) counting.AddRow(path, path, std::string());
    EXPECT_EQ(counting.compares, 0);
    EXPECT_EQ(counting.GetCount(), static_cast<int>(paths.size()));
    for (int row = 0; row < static_cast<int>(paths.size()); ++row) {
      EXPECT_EQ(counting.GetPath(row), paths[static_cast<std::size_t>(row)]);
    }
    platform::bind_control(control, dialog.ItemList());
    counting.Detach();
  });
}

}  // namespace
}  // namespace orvik
