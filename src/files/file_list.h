// The ordered list of path strings that listings, argument parsing and
// splitting answer.
#pragma once

#include <string>
#include <vector>

namespace orvik {

using FileList = std::vector<std::string>;

}  // namespace orvik
