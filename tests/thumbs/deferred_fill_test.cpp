// The deferred pass: completes the rows whose thumbnail file is missing
// within one second per run, with a slow renderer on a fake clock.
#include "thumbs/deferred_fill.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>

#include "app/item_list_fill.h"
#include "app/main_dialog.h"
#include "files/label_elision.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/separator.h"
#include "progress/progress_counter.h"
#include "support/file_times.h"
#include "support/native_files.h"
#include "support/stream_capture.h"
#include "support/ui_driver.h"
#include "thumbs/cache_root.h"
#include "thumbs/thumb_freshness.h"
#include "thumbs/thumb_path.h"
#include "thumbs/thumb_services.h"
#include "thumbs/unreachable_roots.h"

namespace orvik {
namespace {

const std::string S(1, platform::kPathSeparator);

// Items in a folder of the test's own, a clock that moves only while the
// renderer works, and a renderer that writes the file unless told to fail.
class DeferredFill : public ::testing::Test {
 protected:
  void SetUp() override {
    root_memory() = RootMemory{};
    progress_totals() = ProgressTotals{};
    platform::set_clock_for_tests([this] { return now; }, [this](std::uint32_t ms) { now += ms; });
    SetThumbServicesForTests(nullptr, [this](const std::string& item, const std::string& thumb) {
      now += render_ms;
      ++renders[item];
      if (on_render) on_render();
      return writes && testing::write_native_file(thumb, "emf");
    });
  }
  void TearDown() override {
    SetThumbServicesForTests(nullptr, nullptr);
    SetRootProbeForTests(nullptr);
    platform::set_clock_for_tests(nullptr, nullptr);
    root_memory() = RootMemory{};
    progress_totals() = ProgressTotals{};
  }

  // Rows as the filling pass leaves them after its second: no thumbnails.
  template <typename List>
  FileList add_items(List& list, int count, const std::string& folder = "items") {
    FileList items;
    for (int i = 0; i < count; ++i) {
      items.push_back(root.folder().write_file(folder + S + "f" + std::to_string(i) + ".txt"));
      list.AddRow(items.back(), elide_path(items.back(), 30), "");
    }
    return items;
  }

  // Which rows are complete: label the file name, thumbnail path stored.
  template <typename List>
  std::string completed(const List& list, const FileList& items) {
    std::string marks;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      const bool done = list.GetThumbPath(i) == ThumbPathFor(items[i]) && list.GetLabel(i) == "f" + std::to_string(i) + ".txt";
      const bool untouched = list.GetThumbPath(i).empty() && list.GetLabel(i) == elide_path(items[i], 30);
      marks += done ? 'x' : untouched ? '.' : '?';
    }
    return marks;
  }

  template <typename List>
  void check_three_runs(const std::string& folder) {
    List list;
    const FileList items = add_items(list, 30, folder);
    render_ms = 100;
    const std::string runs[] = {
        std::string(11, 'x') + std::string(19, '.'),
        std::string(22, 'x') + std::string(8, '.'),
        std::string(30, 'x'),
    };
    for (const std::string& expected : runs) {
      ASSERT_TRUE(SetODLB_D_I(list));
      EXPECT_EQ(completed(list, items), expected);
    }
    for (const std::string& item : items) EXPECT_EQ(renders[item], 1) << item;
  }

  void dead_share_probe() {
    SetRootProbeForTests([](const std::string& root) { return root != "\\\\srv\\share\\"; });
  }

  testing::CacheRoot root;
  std::uint32_t now = 7000;
  std::uint32_t render_ms = 0;
  bool writes = true;
  std::function<void()> on_render;
  std::map<std::string, int> renders;
};

// The budget is tested before each row: the row at 1000 ms still runs, so
// each run completes 11 rows of 100 ms; the next run goes on from there.
TEST_F(DeferredFill, ThirtySlowRowsTakeThreeRunsOnBothLists) {
  check_three_runs<ODLB_ItemListBox>("items");
  check_three_runs<ODLB_DropItemListBox>("dropped");
}

TEST_F(DeferredFill, RowsItDoesNotTouch) {
  testing::StreamCapture out(std::cout);
  dead_share_probe();
  ODLB_ItemListBox list;
  const std::string plain = root.folder().write_file("items" + S + "plain.txt");
  const std::string cachedItem = root.folder().write_file("items" + S + "cached.txt");
  const std::string cachedThumb = ThumbPathFor(cachedItem);
  ASSERT_TRUE(testing::write_native_file(cachedThumb, "emf"));
  const std::string onDeadShare = "\\\\srv\\share\\dir\\a.txt";
  const struct {
    std::string path;
    std::string label;
    std::string thumb;
  } rows[] = {
      {"", "empty path", ""},
      {cachedItem, "filled label", cachedThumb},
      {onDeadShare, "dead share", ""},
      {onDeadShare, "dead share", "also missing"},
  };
  for (const auto& row : rows) list.AddRow(row.path, row.label, row.thumb);
  list.AddRow(plain, "plain", "");

  ASSERT_TRUE(SetODLB_D_I(list));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.GetPath(i), rows[i].path);
    EXPECT_EQ(list.GetLabel(i), rows[i].label);
    EXPECT_EQ(list.GetThumbPath(i), rows[i].thumb);
  }
  EXPECT_EQ(list.GetLabel(4), "plain.txt");
  EXPECT_EQ(list.GetThumbPath(4), ThumbPathFor(plain));
  EXPECT_EQ(renders, (std::map<std::string, int>{{plain, 1}}));
  EXPECT_EQ(out.take(), "reg    \t\\\\srv\\share\\\n") << "two rows of the share, one line";
}

TEST_F(DeferredFill, FilesGetTheirNameFoldersTheirShortenedPath) {
  const std::string folder = root.folder().make_folder("items" + S + "sub");
  const std::string file = root.folder().write_file("items" + S + "a.txt");
  const std::string missing = root.folder().at("items" + S + "gone.doc");
  const struct {
    std::string path;
    std::string label;
  } cases[] = {
      {file, "a.txt"},
      {missing, "gone.doc"},
      {folder, elide_path(folder, 30)},
      {folder + S, elide_path(folder + S, 30)},
      {root.folder().at("items" + S + "gone") + S, elide_path(root.folder().at("items" + S + "gone") + S, 30)},
  };
  ODLB_DropItemListBox list;
  for (const auto& c : cases) list.AddRow(c.path, "from the filling pass", "");
  ASSERT_TRUE(SetODLB_D_I(list));
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(cases[i].path);
    EXPECT_EQ(list.GetLabel(i), cases[i].label);
    EXPECT_EQ(list.GetThumbPath(i), ThumbPathFor(cases[i].path));
  }
  EXPECT_NE(cases[2].label, "sub") << "a folder is not labelled with its name";
}

// A thumbnail that cannot be rendered keeps its path in the row, and the
// next run tries again.
TEST_F(DeferredFill, AFailedRenderIsTriedAgainNextRun) {
  writes = false;
  ODLB_ItemListBox list;
  const FileList items = add_items(list, 2);
  ASSERT_TRUE(SetODLB_D_I(list));
  EXPECT_EQ(list.GetThumbPath(0), ThumbPathFor(items[0]));
  ASSERT_TRUE(SetODLB_D_I(list));
  EXPECT_EQ(renders[items[0]], 2);
  EXPECT_EQ(renders[items[1]], 2);
}

// A metafile beside the item is its thumbnail: stored, never rendered.
TEST_F(DeferredFill, AnExistingThumbnailIsStoredWithoutRendering) {
  ODLB_ItemListBox list;
  const FileList items = add_items(list, 1);
  ASSERT_TRUE(testing::write_native_file(items[0] + ".emf", "emf"));
  ASSERT_TRUE(SetODLB_D_I(list));
  EXPECT_EQ(list.GetThumbPath(0), items[0] + ".emf");
  EXPECT_EQ(list.GetLabel(0), "f0.txt");
  EXPECT_TRUE(renders.empty());
}

// The start-up passes render an outgrown cache file again; the user's
// metafile beside an item is kept however old it is.
TEST_F(DeferredFill, AnOutgrownCacheFileIsRenderedAgainTheUsersMetafileNever) {
  constexpr std::time_t kItemTime = 1700000000;
  const std::string edited = root.folder().write_file("items" + S + "edited.txt");
  const std::string own = root.folder().write_file("items" + S + "own.txt");
  const std::string cachedThumb = ThumbPathFor(edited);
  const std::string ownThumb = own + ".emf";
  for (const std::string* file : {&cachedThumb, &ownThumb}) {
    ASSERT_TRUE(testing::write_native_file(*file, "emf"));
    ASSERT_TRUE(testing::set_modify_time(*file, kItemTime - 60));
  }
  for (const std::string* file : {&edited, &own}) ASSERT_TRUE(testing::set_modify_time(*file, kItemTime));

  ODLB_ItemListBox list;
  ASSERT_TRUE(FillItemList(list, {edited, own}));
  ASSERT_TRUE(SetODLB_D_I(list));
  EXPECT_EQ(renders, (std::map<std::string, int>{{edited, 1}}));
  EXPECT_EQ(list.GetThumbPath(0), cachedThumb);
  EXPECT_EQ(list.GetLabel(0), "edited.txt");
  EXPECT_EQ(list.GetThumbPath(1), ownThumb);
  EXPECT_TRUE(ThumbnailStands(edited, cachedThumb)) << "made again just now";
  renders.clear();
  ASSERT_TRUE(SetODLB_D_I(list));
  EXPECT_TRUE(renders.empty()) << "a fresh thumbnail is not made a third time";
}

TEST_F(DeferredFill, CompleteListsAreWalkedWithoutChange) {
  ODLB_ItemListBox list;
  add_items(list, 30);
  render_ms = 10;
  ASSERT_TRUE(SetODLB_D_I(list));
  renders.clear();
  const std::uint32_t before = now;
  ASSERT_TRUE(SetODLB_D_I(list));
  EXPECT_TRUE(renders.empty());
  EXPECT_EQ(now, before);
}

// On the dialog's own list: the progress shows in the main window's title
// while the pass runs, the title comes back afterwards, and the list's
// scrolling width is fitted to the new labels.
TEST_F(DeferredFill, ProgressInTheTitleAndTheExtentFitted) {
  MainDialog dialog;
  std::string title;
  std::string seen;
  on_render = [&] {
    if (dialog.GetWindowText() != title) seen = dialog.GetWindowText();
  };
  testing::when_shown([&] {
    platform::set_main_window(&dialog);
    title = dialog.GetWindowText();
    ODLB_DropItemListBox& list = dialog.DropList();
    list.DeleteAllRows();
    add_items(list, 20);
    list.SetHorizontalExtent(0);
    render_ms = 40;
    SetODLB_D_I(list);
    EXPECT_EQ(dialog.GetWindowText(), title);
    EXPECT_GT(list.GetHorizontalExtent(), 0);
    platform::set_main_window(nullptr);
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
  EXPECT_EQ(seen.rfind(title + "    SetODLB_D_I ...  ( ", 0), 0u) << seen;
}

}  // namespace
}  // namespace orvik
