// What the C run time knows about how the process was started.
#pragma once

#include <string>
#include <vector>

namespace orvik::platform {

// The command line as the run time parsed it, element 0 being the program as
// started (quotes removed). Empty when the run time holds no arguments.
std::vector<std::string> process_arguments();

}  // namespace orvik::platform
