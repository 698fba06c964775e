// The names of dropped files as the program's ANSI paths. The shell and
// other programs drop wide names; a name that the ANSI code page cannot
// hold (Korean or an emoji on a Japanese system) would become the path of a
// file that does not exist, so it is replaced by its short name when the
// file system gives it one, and otherwise left out and reported.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/winres/drop_files_block.h"

namespace orvik::platform::win32 {

struct AnsiDrop {
  std::vector<std::string> names;  // in the drop's order
  // The names left out, with what the code page cannot hold replaced.
  std::vector<std::string> left_out;
};

AnsiDrop ansi_file_names(const std::vector<std::wstring>& wide_names);
// ANSI blocks are taken as they are.
AnsiDrop ansi_file_names(const winres::DropFilesNames& names);

// The names a drop handle holds, in its order, read with DragQueryFileW (the
// ANSI call would replace what the code page cannot hold by '?').
std::vector<std::wstring> QueryDroppedFiles(HDROP drop);

}  // namespace orvik::platform::win32
