#include <sys/stat.h>

#include <gtest/gtest.h>

#include <iostream>

#include "app/main_dialog.h"
#include "platform/list_box.h"
#include "res/resource_ids.h"
#include "support/child_process.h"
#include "support/posix/unprivileged_child.h"
#include "support/temp_folder.h"
#include "support/ui_driver.h"

namespace orvik {
namespace {

ORVIK_CHILD_PROCESS(dialog_in_unreadable_folder) {
  MainDialog dialog;
  int rows = -1;
  testing::when_shown([&] {
    platform::ListBox list;
    list.Attach(dialog.GetDlgItem(IDC_PLAIN_LIST));
    rows = list.GetCount();
    dialog.EndDialog(platform::kIdCancel);
  });
  const int result = dialog.DoModal();
  if (result != platform::kIdCancel || rows != 0) {
    std::cerr << "child: dialog answered " << result << " with " << rows << " rows\n";
    return 1;
  }
  return 0;
}

// The program's folder may be entered but not read: the dialog still opens,
// with nothing listed.
TEST(PosixDialog, OpensWithAnEmptyListWhenItsFolderCannotBeRead) {
  testing::TempFolder tmp;
  ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);
  const std::string folder = tmp.make_folder("locked");
  tmp.write_file("locked/hidden-from-listing.txt");
  // Entering and adding files stay allowed, so the program's copy can be
  // placed and started there; listing does not.
  ASSERT_EQ(::chmod(folder.c_str(), 0311), 0);
  EXPECT_EQ(testing::run_child_copy_unprivileged(folder, "orvik-locked", "dialog_in_unreadable_folder"), 0);
  ::chmod(folder.c_str(), 0755);
}

}  // namespace
}  // namespace orvik
