// The filling pass of the owner-drawn lists: every row at once, thumbnail
// paths only during the pass's first second.
#include "app/item_list_fill.h"

#include <gtest/gtest.h>

#include <mutex>

#include "files/label_elision.h"
#include "platform/clock.h"
#include "support/silent_root.h"
#include "thumbs/cache_root.h"
#include "thumbs/thumb_path.h"
#include "thumbs/thumb_services.h"
#include "thumbs/unreachable_roots.h"

namespace orvik {
namespace {

// A clock that moves only when a thumbnail lookup takes its time.
class ItemListFill : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_clock_for_tests([this] { return now; }, [this](std::uint32_t ms) { now += ms; });
    SetThumbServicesForTests(
        [this](const std::string& path) {
          now += lookup_ms;
          ++lookups;
          return "thumb of " + path;
        },
        nullptr);
    SetRootProbeForTests([this](const std::string& root) {
      {
        const std::lock_guard lock(probed_mutex);
        probed.push_back(root);
      }
      return root != silent_root || silent.probe()(root);
    });
  }
  void TearDown() override {
    silent.release();
    SetRootProbeForTests(nullptr);
    root_memory() = RootMemory{};
    SetThumbServicesForTests(nullptr, nullptr);
    platform::set_clock_for_tests(nullptr, nullptr);
  }

  static FileList paths(int count) {
    FileList list;
    for (int i = 0; i < count; ++i) list.push_back("C:\\items\\file" + std::to_string(i) + ".txt");
    return list;
  }

  std::uint32_t now = 0;
  std::uint32_t lookup_ms = 0;
  int lookups = 0;
  std::mutex probed_mutex;  // probes run on threads of their own
  FileList probed;
  std::string silent_root = "\\\\srv\\silent\\";
  testing::SilentRoot silent;
};

TEST_F(ItemListFill, ThumbnailPathsOnlyDuringTheFirstSecond) {
  const struct {
    std::uint32_t start;
    std::uint32_t lookup_ms;
    int rows;
    int with_thumbnail;
  } cases[] = {
      {0, 0, 5, 5},              // fast lookups: every row
      {0, 1500, 5, 1},           // the first row alone is over the second
      {0, 100, 30, 10},          // rows starting at 0, 100, ... 900 ms
      {0, 999, 3, 2},            // the second row starts just inside
      {0, 1000, 3, 1},           // and here just outside
      {0xFFFFFF00u, 100, 30, 10},  // the tick count wraps during the pass
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lookup " << c.lookup_ms << " ms, start " << c.start);
    now = c.start;
    lookup_ms = c.lookup_ms;
    ODLB_ItemListBox list;
    const FileList items = paths(c.rows);
    ASSERT_TRUE(FillItemList(list, items));
    ASSERT_EQ(list.RowCount(), c.rows);
    for (int i = 0; i < c.rows; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(list.GetPath(i), items[i]);
      EXPECT_EQ(list.GetLabel(i), elide_path(items[i], 30));
      EXPECT_EQ(list.GetThumbPath(i), i < c.with_thumbnail ? "thumb of " + items[i] : "");
    }
  }
}

TEST_F(ItemListFill, LongPathsKeepTheirFullTextBehindAShortLabel) {
  const std::string longPath = "C:\\Users\\someone\\Documents\\reports\\2024\\summary.xlsx";
  ODLB_ItemListBox list;
  ASSERT_TRUE(FillItemList(list, {longPath, "C:\\a.txt"}));
  EXPECT_EQ(list.GetPath(0), longPath);
  EXPECT_EQ(list.GetLabel(0), elide_path(longPath, 30));
  EXPECT_LE(list.GetLabel(0).size(), 30u);
  EXPECT_NE(list.GetLabel(0), longPath);
  EXPECT_EQ(list.GetLabel(1), "C:\\a.txt");
}

TEST_F(ItemListFill, EachPassReplacesTheRowsAndTheDroppedPaths) {
  ODLB_DropItemListBox drop;
  drop.Paths = {"C:\\stale"};
  ASSERT_TRUE(FillItemList(drop, paths(3)));
  ASSERT_TRUE(FillItemList(drop, paths(3)));
  EXPECT_EQ(drop.Paths, paths(3));
  EXPECT_EQ(drop.RowCount(), 3);

  ODLB_ItemListBox items;
  ASSERT_TRUE(FillItemList(items, paths(4)));
  ASSERT_TRUE(FillItemList(items, {}));
  EXPECT_EQ(items.RowCount(), 0);
  ASSERT_TRUE(FillItemList(drop, {}));
  EXPECT_EQ(drop.RowCount(), 0);
  EXPECT_TRUE(drop.Paths.empty());
}

// A thumbnail lookup on a root that never answers would never return: such
// rows get no thumbnail path after one bounded wait, the root is
// remembered, and the rows of other roots are looked up as before. The
// files of one folder cost one question; folders are asked about each.
TEST_F(ItemListFill, RowsOnARootThatNeverAnswersGetNoThumbnailPath) {
  const FileList items = {"C:\\items\\a.txt", "C:\\items\\b.txt", "\\\\srv\\silent\\c.txt", "\\\\srv\\silent\\d.txt",
                          "C:\\items\\sub\\",  "C:\\items\\e.txt", "C:\\items\\f.txt"};
  ODLB_DropItemListBox list;
  ASSERT_TRUE(FillItemList(list, items));
  ASSERT_EQ(list.RowCount(), 7);
  for (int i = 0; i < list.RowCount(); ++i) {
    SCOPED_TRACE(items[i]);
    const bool on_silent_root = items[i].rfind("\\\\srv", 0) == 0;
    EXPECT_EQ(list.GetThumbPath(i), on_silent_root ? "" : "thumb of " + items[i]);
    EXPECT_EQ(list.GetLabel(i), elide_path(items[i], 30));
  }
  EXPECT_EQ(lookups, 5);
  EXPECT_EQ(silent.calls(), 1);
  {
    const std::lock_guard lock(probed_mutex);
    EXPECT_EQ(probed, (FileList{"C:\\", silent_root, "C:\\"}));
  }
  EXPECT_EQ(root_memory().badRoots, FileList{silent_root});
  EXPECT_EQ(list.Paths, items);
}

// Without a stand-in the rows get the thumbnail subsystem's own answer.
TEST(ItemListFillReal, RowsGetThumbPathFor) {
  testing::CacheRoot root;
  const std::string existing = root.folder().write_file("items/a.txt");
  const std::string missing = root.folder().at("items/gone.doc");
  ODLB_DropItemListBox list;
  ASSERT_TRUE(FillItemList(list, {existing, missing}));
  EXPECT_EQ(list.GetThumbPath(0), ThumbPathFor(existing));
  EXPECT_EQ(list.GetThumbPath(1), ThumbPathFor(missing));
  EXPECT_EQ(list.Paths, (FileList{existing, missing}));
}

}  // namespace
}  // namespace orvik
