// Files dropped on the drop lists: the plain drop list takes them as text
// rows, the dialog's owner-drawn drop list rebuilds its rows from them.
#include "odlb/drop_list_box.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/main_dialog.h"
#include "files/label_elision.h"
#include "odlb/owner_drawn_list.h"
#include "res/resource_ids.h"
#include "support/temp_folder.h"
#include "support/ui_driver.h"

namespace orvik {
namespace {

constexpr std::uint32_t kChildVisible = 0x40000000 | 0x10000000;  // WS_CHILD, WS_VISIBLE

using testing::run_dialog;

// Reads the rows back from the control rather than from Paths, so comparing the two lists shows
// whether they have drifted apart.
FileList rows_of(const platform::ListBox& list) {
  FileList rows;
  for (int row = 0; row < list.GetCount(); ++row) rows.push_back(list.GetText(row));
  return rows;
}

// Create is never called here, so there is no window to hold rows: Paths still follows each drop,
// and an empty drop clears it.
TEST(DropListBoxDrop, WithoutAControlOnlyThePathsChange) {
  DropListBox list;
  list.OnDropFiles({"/d/b", "/d/a", "/d/b"});
  EXPECT_EQ(list.Paths, (FileList{"/d/b", "/d/a", "/d/b"}));
  EXPECT_EQ(list.GetCount(), 0);
  list.OnDropFiles({});
  EXPECT_TRUE(list.Paths.empty());
}

// Each drop replaces what the list held, in the drop's order, duplicates
// and all; the control has exactly those rows.
TEST(DropListBoxDrop, TheDroppedPathsBecomeTheControlsRows) {
  // The control goes from 4 old rows to 3, 1, 0 and then 2, so a row left over from the step
  // before would show up in the comparison.
  const FileList drops[] = {
      {"/d/zeta", "/d/alpha", "/d/zeta"},
      {"/only/one/"},
      {},
      {"/again/b", "/again/a"},
  };
  MainDialog dialog;
  DropListBox list;
  run_dialog(dialog, [&] {
    ASSERT_TRUE(list.Create(kChildVisible, {4, 4, 200, 200}, dialog, 4243));
    // These rows do not come from a drop, so the first drop has to clear rows that no earlier drop
    // put there.
    for (const char* old : {"/old/1", "/old/2", "/old/3", "/old/4"}) list.AddString(old);
    for (const FileList& files : drops) {
      list.OnDropFiles(files);
      EXPECT_EQ(list.Paths, files);
      EXPECT_EQ(rows_of(list), files);
      for (int row = 0; row < static_cast<int>(files.size()); ++row) {
        EXPECT_EQ(list.PathAt(row), files[static_cast<std::size_t>(row)]);
      }
      // One index below the first row and one just past the last; after the empty drop that second
      // index is 0.
      EXPECT_EQ(list.PathAt(-1), "");
      EXPECT_EQ(list.PathAt(static_cast<int>(files.size())), "");
    }
  });
}

TEST(DropItemListDrop, DroppedFilesBecomeTheDialogsDropListRows) {
  testing::TempFolder folder;
  const std::string first = folder.write_file("first.txt", "one");
  const std::string second = folder.write_file("a name longer than thirty bytes, to be shortened.txt", "two");
  const std::string inner = folder.make_folder("inner");
  // The repeated file and the folder must each get a row of their own, hence four rows from three
  // distinct paths.
  const FileList dropped = {second, first, second, inner};
  MainDialog dialog;
  run_dialog(dialog, [&] {
    // Taken before the drop, so the later comparison shows that the dialog's own file list is left
    // alone.
    const FileList listed = dialog.Files();
    ODLB_DropItemListBox& list = dialog.DropList();
    ASSERT_FALSE(listed.empty());
    list.OnDropFiles(dropped);
    EXPECT_EQ(list.Paths, dropped);
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_EQ(list.GetCount(), 4);
    for (int row = 0; row < 4; ++row) {
      const std::string& path = dropped[static_cast<std::size_t>(row)];
      EXPECT_EQ(list.GetPath(row), path) << row;
      EXPECT_FALSE(list.GetThumbPath(row).empty()) << row;
    }
    // The deferred pass gave the files their names as labels.
    EXPECT_EQ(list.GetLabel(1), "first.txt");
    EXPECT_EQ(list.GetLabel(0), "a name longer than thirty bytes, to be shortened.txt");
    // A folder is labelled with its path elided to 30, whereas the long file name above is kept
    // whole.
    EXPECT_EQ(list.GetLabel(3), elide_path(inner, 30));
    EXPECT_EQ(dialog.Files(), listed);
    // Neighbouring clicks expect different paths, so text left in the edit by the click before
    // would fail.
    for (const int row : {2, 1, 3}) {
      testing::click_row(list, row);
      EXPECT_EQ(testing::control_text(dialog, IDC_PATH_EDIT), dropped[static_cast<std::size_t>(row)]) << row;
    }
  });
}

TEST(DropItemListDrop, AnEmptyDropEmptiesTheDropListOnly) {
  MainDialog dialog;
  run_dialog(dialog, [&] {
    ODLB_DropItemListBox& list = dialog.DropList();
    ASSERT_GT(list.RowCount(), 0);
    // Counted before the drop, so that emptying the other list by mistake would show.
    const int item_rows = dialog.ItemList().RowCount();
    list.OnDropFiles({});
    EXPECT_TRUE(list.Paths.empty());
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(dialog.ItemList().RowCount(), item_rows);
  });
}

}  // namespace
}  // namespace orvik
