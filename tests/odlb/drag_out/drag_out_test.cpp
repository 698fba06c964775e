// Which pointer moves over a drop list drag which of its rows out.
#include <gtest/gtest.h>

#include <functional>

#include "app/main_dialog.h"
#include "odlb/drag_out/recording_file_drag.h"
#include "odlb/drop_list_box.h"
#include "support/private_cache.h"
#include "support/ui_driver.h"

ORVIK_SUITE_USES_PRIVATE_CACHE();

namespace orvik {
namespace {

using Drags = std::vector<FileList>;

constexpr std::uint32_t kChildVisible = 0x40000000 | 0x10000000;  // WS_CHILD, WS_VISIBLE

using testing::run_dialog;

TEST(DragOut, MovesWithTheButtonDownDragTheSelectedRowsPath) {
  // Rows and paths are matched by index and may differ in number. With fewer paths than rows
  // StartDragOut answers false, even though the selected row 0 has its path. With no selection or
  // an empty path it answers true and still drags nothing.
  const struct {
    const char* name;
    FileList rows;
    FileList paths;
    int selected;
    bool started;  // what StartDragOut answers
    Drags drags;
  } cases[] = {
      {"selected file", {"a", "b", "c"}, {"/d/a", "/d/b", "/d/c"}, 1, true, {{"/d/b"}}},
      {"folder keeps its separator", {"a", "sub"}, {"/d/a", "/d/sub/"}, 1, true, {{"/d/sub/"}}},
      {"nothing selected", {"a", "b"}, {"/d/a", "/d/b"}, platform::kNoSelection, true, {}},
      {"selected row without a path", {"a", "b"}, {"/d/a", ""}, 1, true, {}},
      {"paths short of the rows", {"a", "b", "c"}, {"/d/a", "/d/b"}, 0, false, {}},
      {"more paths than rows", {"a"}, {"/d/a", "/d/b"}, 0, true, {{"/d/a"}}},
  };
  MainDialog dialog;
  DropListBox list;
  run_dialog(dialog, [&] {
    ASSERT_TRUE(list.Create(kChildVisible, {4, 4, 200, 200}, dialog, 4244));
    for (const auto& c : cases) {
      // One control serves all cases, so the rows of the case before have to go first.
      list.ResetContent();
      for (const std::string& row : c.rows) list.AddString(row);
      list.Paths = c.paths;
      list.SetCurSel(c.selected);
      // The first value plays the mouse button, true for down; the second collects the drags.
      testing::recorded_drags() = {true, {}};
      list.OnMouseMove();
      EXPECT_EQ(testing::recorded_drags().drags, c.drags) << c.name;
      // Cleared so that the direct call below is judged by its own drags and not by those of the
      // mouse move.
      testing::recorded_drags().drags.clear();
      EXPECT_EQ(list.StartDragOut(), c.started) << c.name;
      EXPECT_EQ(testing::recorded_drags().drags, c.drags) << c.name;
    }
  });
}

TEST(DragOut, MovesWithTheButtonUpDragNothing) {
  MainDialog dialog;
  DropListBox list;
  run_dialog(dialog, [&] {
    ASSERT_TRUE(list.Create(kChildVisible, {4, 4, 200, 200}, dialog, 4245));
    list.OnDropFiles({"/d/a", "/d/b"});
    // A row with a path is selected, so only the button can be what prevents the drag.
    list.SetCurSel(0);
    testing::recorded_drags() = {false, {}};
    list.OnMouseMove();
    EXPECT_TRUE(testing::recorded_drags().drags.empty());
  });
}

TEST(DragOut, WithoutAControlNothingIsDragged) {
  DropListBox list;
  list.Paths = {"/d/a"};
  testing::recorded_drags() = {true, {}};
  list.OnMouseMove();
  // Create was not called, yet the answer is true: it does not tell whether a drag took place.
  EXPECT_TRUE(list.StartDragOut());
  EXPECT_TRUE(testing::recorded_drags().drags.empty());
}

// The dialog's drop list drags the path of the row the user clicked.
TEST(DragOut, TheDialogsDropListDragsTheClickedRow) {
  MainDialog dialog;
  run_dialog(dialog, [&] {
    ODLB_DropItemListBox& list = dialog.DropList();
    list.OnDropFiles({"/x/first", "/x/second", "/x/third"});
    // Rows count from 0, so this selects the third one, and the drag follows that selection.
    testing::click_row(list, 2);
    testing::recorded_drags() = {true, {}};
    list.OnMouseMove();
    EXPECT_EQ(testing::recorded_drags().drags, (Drags{{"/x/third"}}));
  });
}

}  // namespace
}  // namespace orvik
