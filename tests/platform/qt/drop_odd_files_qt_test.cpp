// Drops that hold what a file manager can hand over besides plain files:
// each becomes a row of its own, in the drop's order, and the passes over
// them end.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/main_dialog.h"
#include "support/private_cache.h"
#include "support/temp_folder.h"
#include "support/ui_driver.h"

ORVIK_SUITE_USES_PRIVATE_CACHE();

namespace orvik {
namespace {

using testing::run_dialog;

void expect_rows(ODLB_DropItemListBox& list, const FileList& dropped) {
  EXPECT_EQ(list.Paths, dropped);
  ASSERT_EQ(list.RowCount(), static_cast<int>(dropped.size()));
  EXPECT_EQ(list.GetCount(), static_cast<int>(dropped.size()));
  for (int row = 0; row < list.RowCount(); ++row) {
    EXPECT_EQ(list.GetPath(row), dropped[static_cast<std::size_t>(row)]) << row;
    EXPECT_FALSE(list.GetLabel(row).empty()) << row;
  }
}

// A FIFO has no writer: opening it to read would wait for ever.
TEST(DropOddFiles, FolderDanglingLinkFifoAndVanishedFileBecomeRows) {
  testing::TempFolder folder;
  const std::string plain = folder.write_file("plain.txt", "words");
  const std::string sub = folder.make_folder("sub");
  const std::string dangling = folder.at("dangling");
  ASSERT_EQ(::symlink(folder.at("nowhere").c_str(), dangling.c_str()), 0);
  const std::string fifo = folder.at("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string vanished = folder.write_file("vanished.txt", "gone");
  const FileList dropped = {plain, sub, dangling, fifo, vanished, sub + "/"};
  ASSERT_EQ(::unlink(vanished.c_str()), 0);
  MainDialog dialog;
  run_dialog(dialog, [&] {
    dialog.DropList().OnDropFiles(dropped);
    expect_rows(dialog.DropList(), dropped);
    EXPECT_EQ(dialog.DropList().GetLabel(0), "plain.txt");
  });
}

TEST(DropOddFiles, TenThousandFilesBecomeTenThousandRows) {
  testing::TempFolder folder;
  FileList dropped;
  for (int i = 0; i < 10000; ++i) dropped.push_back(folder.write_file("f" + std::to_string(i) + ".txt", "x"));
  MainDialog dialog;
  run_dialog(dialog, [&] {
    dialog.DropList().OnDropFiles(dropped);
    expect_rows(dialog.DropList(), dropped);
  });
}

}  // namespace
}  // namespace orvik
