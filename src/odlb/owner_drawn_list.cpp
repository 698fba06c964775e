#include "odlb/owner_drawn_list.h"

namespace orvik {

// Rows of one fixed height, in the store's order, with a sunken edge.
bool ApplyOwnerDrawStyle(platform::CreateParams& params) {
  params.style &= ~(platform::kListSort | platform::kListOwnerDrawVariable);
  params.style |= platform::kListOwnerDrawFixed;
  params.ex_style |= platform::kExClientEdge;
  return true;
}

}  // namespace orvik
