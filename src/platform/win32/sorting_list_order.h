// The order in which a sorting list box shows rows added one by one, worked
// out at once, so that a large fill can append the rows in that order
// instead of letting the control search and shift its rows on every add.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace orvik::platform::win32 {

// The positions in `texts` (ANSI code page) in the order an empty sorting
// list box of locale `locale` shows them after LB_ADDSTRING of each, in
// turn. The control compares the texts' UTF-16 forms with CompareStringW and
// NORM_IGNORECASE; rows it finds equal stay where its binary search put
// them, which the order reproduces.
std::vector<std::size_t> sorting_list_order(const std::vector<std::string>& texts, LCID locale);

}  // namespace orvik::platform::win32
