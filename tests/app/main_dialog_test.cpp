#include "app/main_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "app/plain_list.h"
#include "files/arguments.h"
#include "files/folder_listing.h"
#include "files/path_primitives.h"
#include "platform/separator.h"
#include "platform/system_metrics.h"
#include "platform/text_encoding.h"
#include "res/resource_ids.h"
#include "support/child_process.h"
#include "support/native_files.h"
#include "support/temp_folder.h"
#include "support/private_cache.h"
#include "support/ui_driver.h"

ORVIK_SUITE_USES_PRIVATE_CACHE();

namespace orvik {
namespace {

using testing::Key;

platform::ListBox& plain_list_of(MainDialog& dialog, platform::ListBox& probe) {
  probe.Attach(dialog.GetDlgItem(IDC_PLAIN_LIST));
  return probe;
}

std::vector<std::string> rows_of(platform::ListBox& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.GetCount(); ++i) rows.push_back(list.GetText(i));
  return rows;
}

// Names that a sorting list orders unlike their bytes: by letter case, by
// character width and by the code page's two-byte characters (two of them
// with the trail byte 0x5C), listed in no sorted order.
FileList names_sorting_unlike_bytes() {
  FileList names;
  for (const char* name : {"b.txt", "ソ.txt", "A.txt", "ｱ.txt", "Ａ.txt", "ア.txt", "表.txt", "a-b.txt", "ab.txt",
                           "_x.txt", "1.txt", "あ.txt", "C"}) {
    names.push_back(platform::program_text(name));
  }
  return names;
}

// Runs the main dialog modally, calls `inspect` once it shows, then closes it.
int run_dialog(MainDialog& dialog, const std::function<void()>& inspect) {
  testing::when_shown([&] {
    inspect();
    dialog.EndDialog(platform::kIdCancel);
  });
  return dialog.DoModal();
}

TEST(MainDialog, ControlsComeFromTheTemplate) {
  MainDialog dialog;
  struct Expected {
    int id;
    platform::Rect units;  // x, y, cx, cy in dialog units
    bool visible;
    bool reaches_bottom;  // anchored there at initialisation
  } const expected[] = {
      {platform::kIdOk, {308, 0, 50, 14}, false, false},
      {platform::kIdCancel, {0, 0, 42, 14}, true, false},
      {IDC_PLAIN_LIST, {0, 17, 117, 155}, true, true},
      {IDC_ITEM_LIST, {120, 17, 117, 155}, true, true},
      {IDC_DROP_LIST, {240, 17, 117, 155}, true, true},
      {IDC_PATH_EDIT, {45, 1, 307, 12}, true, false},
  };
  run_dialog(dialog, [&] {
    EXPECT_EQ(dialog.GetWindowText(), "test ListBox click");
    platform::Rect client;
    ASSERT_TRUE(dialog.GetClientRect(client));
    for (const auto& e : expected) {
      SCOPED_TRACE(e.id);
      const platform::Rect at = testing::dialog_units_to_pixels(dialog, {e.units.left, e.units.top, 0, 0});
      const platform::Rect size = testing::dialog_units_to_pixels(dialog, {0, 0, e.units.right, e.units.bottom});
      const platform::Rect got = testing::control_rect(dialog, e.id);
      EXPECT_EQ(got.left, at.left);
      EXPECT_EQ(got.top, at.top);
      EXPECT_EQ(got.width(), size.right);
      EXPECT_EQ(got.height(), e.reaches_bottom ? client.bottom - at.top : size.bottom);
      if (e.reaches_bottom) {
        EXPECT_GT(client.bottom, at.top + size.bottom);
      }
      EXPECT_EQ(testing::control_visible(dialog, e.id), e.visible);
    }
  });
}

TEST(MainDialog, PlainListHoldsTheProgramsFolderInRowsOf18Pixels) {
  MainDialog dialog;
  run_dialog(dialog, [&] {
    platform::ListBox probe;
    platform::ListBox& list = plain_list_of(dialog, probe);
    const FileList listed = list_folder(dir_part(get_arv().front()));
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(dialog.Files(), listed);
    std::vector<std::string> rows = rows_of(list);
    std::vector<std::string> expected = listed;
    std::sort(expected.begin(), expected.end());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(list.GetItemHeight(0), 18);
  });
}

TEST(MainDialog, ClickShowsTheClickedRowsOwnPath) {
  MainDialog dialog;
  run_dialog(dialog, [&] {
    platform::ListBox probe;
    platform::ListBox& list = plain_list_of(dialog, probe);
    ASSERT_GT(list.GetCount(), 1);
    for (int row : {list.GetCount() - 1, 0}) {
      testing::click_row(list, row);
      EXPECT_EQ(list.GetCurSel(), row);
      EXPECT_EQ(testing::control_text(dialog, IDC_PATH_EDIT), list.GetText(row));
    }
  });
}

TEST(MainDialog, NoSelectionLeavesTheFieldAlone) {
  MainDialog dialog;
  run_dialog(dialog, [&] {
    platform::ListBox probe;
    platform::ListBox& list = plain_list_of(dialog, probe);
    testing::click_row(list, 0);
    const std::string shown = testing::control_text(dialog, IDC_PATH_EDIT);
    ASSERT_FALSE(shown.empty());
    list.SetCurSel(platform::kNoSelection);
    dialog.OnControlNotify(IDC_PLAIN_LIST, platform::kListSelectionChange);
    EXPECT_EQ(testing::control_text(dialog, IDC_PATH_EDIT), shown);
  });
}

TEST(MainDialog, EmptyListingGivesAnEmptyListAndTheBareExtent) {
  MainDialog dialog;
  run_dialog(dialog, [&] {
    platform::ListBox probe;
    platform::ListBox& list = plain_list_of(dialog, probe);
    ASSERT_TRUE(FillPlainList(FileList{}, &list));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetHorizontalExtent(), 2 * platform::system_metric(platform::SystemMetric::kEdgeWidth) +
                                              platform::system_metric(platform::SystemMetric::kVScrollWidth));
    EXPECT_FALSE(FillPlainList(FileList{}, nullptr));
    platform::ListBox unbound;
    EXPECT_FALSE(FillPlainList(FileList{"a"}, &unbound));
    EXPECT_FALSE(FitHorizontalExtent(&unbound));
  });
}

TEST(MainDialog, ExtentFitsTheWidestRow) {
  MainDialog dialog;
  run_dialog(dialog, [&] {
    platform::ListBox probe;
    platform::ListBox& list = plain_list_of(dialog, probe);
    const std::string wide(120, 'W');
    ASSERT_TRUE(FillPlainList(FileList{"i", wide + "   ", "m"}, &list));
    const int bare = 2 * platform::system_metric(platform::SystemMetric::kEdgeWidth) +
                     platform::system_metric(platform::SystemMetric::kVScrollWidth);
    EXPECT_EQ(list.GetHorizontalExtent() - bare, platform::ListFontMeasure(list).TextWidth(wide));
  });
}

// The plain list is filled in one go; what it shows must be what adding the
// rows one by one to the sorting list gives, whatever order they come in,
// also on a list that already has rows. A list that does not sort keeps
// the order given.
TEST(MainDialog, PlainListShowsTheOrderThatAddingRowsOneByOneGives) {
  MainDialog dialog;
  run_dialog(dialog, [&] {
    platform::ListBox probe;
    platform::ListBox& list = plain_list_of(dialog, probe);
    const FileList names = names_sorting_unlike_bytes();
    FileList by_bytes = names;
    std::sort(by_bytes.begin(), by_bytes.end());
    // Enough rows for their collation keys to be made on several threads.
    FileList many;
    for (int copy = 0; many.size() < 6000; ++copy) {
      for (const std::string& name : names) many.push_back(std::to_string(copy % 97) + name);
    }
    for (const FileList& paths : {names, FileList(names.rbegin(), names.rend()), many}) {
      ASSERT_TRUE(FillPlainList(paths, &list));
      const std::vector<std::string> filled = rows_of(list);
      list.ResetContent();
      for (const std::string& path : paths) list.AddString(path);
      EXPECT_EQ(filled, rows_of(list));
      EXPECT_NE(filled, by_bytes);

      list.ResetContent();
      list.AddString("a.txt");
      EXPECT_TRUE(list.AddStrings(paths));
      const std::vector<std::string> added_to_a_row = rows_of(list);
      list.ResetContent();
      list.AddString("a.txt");
      for (const std::string& path : paths) list.AddString(path);
      EXPECT_EQ(added_to_a_row, rows_of(list));
    }
    platform::ListBox unsorted;
    ASSERT_TRUE(unsorted.Create(0, {0, 0, 100, 100}, dialog, 2001));
    EXPECT_TRUE(unsorted.AddStrings(names));
    EXPECT_EQ(rows_of(unsorted), names);
  });
}

TEST(MainDialog, AboutItemOpensTheAboutBoxWhichClosesWithOk) {
  MainDialog dialog;
  std::string about_caption;
  testing::when_shown([&] {
    // Runs inside the about box's own modal loop.
    testing::when_shown([&] {
      about_caption = testing::front_dialog_caption();
      testing::press_front_ok();
      testing::when_shown([&] { dialog.EndDialog(platform::kIdOk); });
    });
    testing::choose_menu_item(dialog, IDM_ABOUTBOX);
  });
  EXPECT_EQ(dialog.DoModal(), platform::kIdOk);
  EXPECT_EQ(about_caption, "Orvikのﾊﾞｰｼﾞｮﾝ情報");
}

TEST(MainDialog, EnterClosesThroughTheHiddenOkAndEscapeCancels) {
  {
    MainDialog dialog;
    testing::when_shown([&] {
      testing::focus_control(dialog, IDC_PLAIN_LIST);
      testing::press_key(Key::kEnter);
    });
    EXPECT_EQ(dialog.DoModal(), platform::kIdOk);
  }
  {
    MainDialog dialog;
    testing::when_shown([] { testing::press_key(Key::kEscape); });
    EXPECT_EQ(dialog.DoModal(), platform::kIdCancel);
  }
}

}  // namespace
}  // namespace orvik

namespace orvik {
namespace {

// In the child: the dialog lists the folder the child's program file lies
// in; every click must show the clicked row's own text, also where the row
// and the listing's entry at that position differ.
ORVIK_CHILD_PROCESS(click_rows_in_own_folder) {
  MainDialog dialog;
  int failures = 0;
  auto check = [&failures](bool ok, const std::string& what) {
    if (!ok) {
      std::cerr << "child: " << what << '\n';
      ++failures;
    }
  };
  run_dialog(dialog, [&] {
    platform::ListBox probe;
    platform::ListBox& list = plain_list_of(dialog, probe);
    const FileList& files = dialog.Files();
    check(list.GetCount() == static_cast<int>(files.size()), "row count differs from the listing");
    bool order_differs = false;
    for (int row = 0; row < list.GetCount(); ++row) {
      testing::click_row(list, row);
      const std::string shown = testing::control_text(dialog, IDC_PATH_EDIT);
      check(shown == list.GetText(row), "row " + std::to_string(row) + " shows " + shown);
      order_differs = order_differs || files[static_cast<std::size_t>(row)] != shown;
    }
    check(order_differs, "the listing came out sorted; the case is not exercised");
    // Letters sort ignoring case; where punctuation and digits go is the
    // platform's collation.
    const std::vector<std::string> rows = rows_of(list);
    auto row_of = [&rows](const std::string& name) {
      return std::find_if(rows.begin(), rows.end(), [&name](const std::string& r) { return file_part(strip_last_sep(r)) == name; }) -
             rows.begin();
    };
    check(row_of("alpha.txt") < row_of("beta") && row_of("beta") < row_of("Mid.txt") &&
              row_of("Mid.txt") < row_of("zeta.txt"),
          "letters are not sorted ignoring case: " + join_with(rows, ' '));
    const std::string sep(1, platform::kPathSeparator);
    const std::string folder = dir_part(get_arv().front()) + sep;
    for (const char* name : {"zeta.txt", "alpha.txt", ".hidden", "Mid.txt"}) {
      check(std::count(files.begin(), files.end(), folder + name) == 1, std::string("missing ") + name);
    }
    check(std::count(files.begin(), files.end(), folder + "beta" + sep) == 1, "folder row without separator");
  });
  return failures;
}

// In the child: the plain list shows the program's folder in the order that
// a sorting list filled row by row with the same listing shows.
ORVIK_CHILD_PROCESS(rows_in_sorting_list_order) {
  MainDialog dialog;
  int failures = 0;
  run_dialog(dialog, [&] {
    platform::ListBox probe;
    const std::vector<std::string> shown = rows_of(plain_list_of(dialog, probe));
    platform::ListBox oracle;
    if (!oracle.Create(platform::kListSort, {0, 0, 100, 100}, dialog, 2000)) {
      std::cerr << "child: no list to compare with\n";
      ++failures;
      return;
    }
    for (const std::string& path : dialog.Files()) oracle.AddString(path);
    const std::vector<std::string> expected = rows_of(oracle);
    FileList by_bytes = dialog.Files();
    std::sort(by_bytes.begin(), by_bytes.end());
    if (shown != expected) {
      std::cerr << "child: shown " << join_with(shown, ' ') << "\nchild: expected " << join_with(expected, ' ') << '\n';
      ++failures;
    }
    if (shown.size() != names_sorting_unlike_bytes().size() + 1 || shown == by_bytes) {
      std::cerr << "child: the folder does not hold names that sort unlike their bytes: " << join_with(shown, ' ')
                << '\n';
      ++failures;
    }
  });
  return failures;
}

TEST(MainDialog, PlainListSortsAFolderAsASortingListDoes) {
  testing::TempFolder tmp;
  // Not through write_file, which would take the trail byte 0x5C of ソ and
  // 表 for a separator.
  for (const std::string& name : names_sorting_unlike_bytes()) {
    ASSERT_TRUE(testing::write_native_file(tmp.path() + platform::kPathSeparator + name, "x"));
  }
  EXPECT_EQ(testing::run_child_copy(tmp.path(), "orvik-under-test", "rows_in_sorting_list_order"), 0);
}

TEST(MainDialog, FieldShowsTheClickedRowWhenListingAndSortDiffer) {
  testing::TempFolder tmp;
  // Created in descending order, and with names that a sorting list orders
  // unlike a file system, so no platform lists them in the list's order.
  for (const char* name : {"zeta.txt", "Mid.txt", "alpha.txt", "_x.txt", "1.txt", ".hidden"}) tmp.write_file(name);
  tmp.make_folder("beta");
  EXPECT_EQ(testing::run_child_copy(tmp.path(), "orvik-under-test", "click_rows_in_own_folder"), 0);
}

}  // namespace
}  // namespace orvik
