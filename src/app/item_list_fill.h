// The filling pass of the owner-drawn lists: one row per path with its
// shortened label and, during the pass's first second only, the path of its
// thumbnail; later rows are left to the deferred pass.
#pragma once

#include "files/file_list.h"
#include "odlb/owner_drawn_list.h"

namespace orvik {

// Both replace the list's rows; the drop list also keeps the paths in
// `Paths`. Always true: whatever the label and thumbnail lookups answer is
// stored as it comes.
bool FillItemList(ODLB_ItemListBox& list, const FileList& pathList);
bool FillItemList(ODLB_DropItemListBox& list, const FileList& pathList);

}  // namespace orvik
