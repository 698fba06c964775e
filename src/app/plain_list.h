// Filling a plain (text) list box and fitting its horizontal scrolling width
// to its rows.
#pragma once

#include "files/file_list.h"
#include "platform/list_box.h"

namespace orvik {

// One row per path, in order (a sorting list orders them itself). False,
// doing nothing, when there is no list or it has no window.
bool FillPlainList(const FileList& pathList, platform::ListBox* list);

// Sets the horizontal extent to the widest row text (trailing white space
// removed) plus two edges and a vertical scroll bar.
bool FitHorizontalExtent(platform::ListBox* list);

}  // namespace orvik
