// Files dropped on the dialog's drop list, with the names other programs
// drop (wide, in any script): the rows are the files, named in the ANSI code
// page; a file that the code page cannot name is no row, and the trace says so.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "res/resource_ids.h"
#include "support/file_checks.h"
#include "support/native_files.h"
#include "support/ui_driver.h"
#include "support/win32/wide_drop.h"
#include "trace/trace_scene.h"

namespace orvik {
namespace {

std::string trace_text(const testing::TraceScene& scene) {
  std::string text;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(testing::native_path(scene.mb_folder()), error)) {
    text += testing::file_bytes(entry.path().string());
  }
  return text;
}

TEST(DroppedNamesDialog, RowsAreTheFilesTheCodePageCanName) {
  testing::TraceScene scene;
  const std::string kanji = scene.temp.write_file("\x95\x5C with blanks.txt");  // 表 with blanks.txt
  const std::string plain = scene.temp.write_file("plain.txt");
  const std::wstring missing_emoji = testing::wide_from_ansi(scene.temp.path()) + L"\\\xD83D\xDE00 gone.txt";

  MainDialog dialog;
  std::vector<std::string> rows;
  testing::when_shown([&] {
    HWND list = static_cast<HWND>(dialog.GetDlgItem(IDC_DROP_LIST));
    ::SendMessageA(list, WM_DROPFILES,
                   reinterpret_cast<WPARAM>(testing::wide_drop_block({testing::wide_from_ansi(kanji), missing_emoji, testing::wide_from_ansi(plain), testing::wide_from_ansi(kanji)}).release()), 0);
    for (int i = 0; i < dialog.DropList().RowCount(); ++i) rows.push_back(dialog.DropList().GetPath(i));
    EXPECT_EQ(dialog.DropList().Paths, rows);
    EXPECT_EQ(dialog.DropList().GetCount(), static_cast<int>(rows.size()));
    dialog.EndDialog(platform::kIdCancel);
  });
  dialog.DoModal();
  EXPECT_EQ(rows, (std::vector<std::string>{kanji, plain, kanji}));
  const std::string trace = trace_text(scene);
  // Each of the emoji's two UTF-16 units shows as one replacement.
  EXPECT_NE(trace.find("QueryDroppedFiles\t" + scene.temp.path() + "\\?? gone.txt\t"), std::string::npos) << trace;
}

}  // namespace
}  // namespace orvik
