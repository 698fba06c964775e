// The pass that follows a list's filling: completes, within one second, the
// rows whose thumbnail file does not exist yet (label, thumbnail path, and
// the thumbnail itself), showing its progress. Rows it does not reach stay
// as they are until the next run, unless the list is served by background
// work, which then completes them.
#pragma once

#include "odlb/owner_drawn_list.h"

namespace orvik {

// Always true: rows that cannot be completed are left for a later run.
bool SetODLB_D_I(ODLB_ItemListBox& list);
bool SetODLB_D_I(ODLB_DropItemListBox& list);

}  // namespace orvik
