// Linux only: a child copy of the test program that runs as the user
// "nobody" when the tests run as root, for whom access rights stop nothing.
#pragma once

#include <string>

namespace orvik::testing {

int run_child_copy_unprivileged(const std::string& folder, const std::string& file_name, const std::string& name);

}  // namespace orvik::testing
