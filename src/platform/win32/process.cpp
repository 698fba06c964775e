#include "platform/process.h"

#include <cstdlib>

namespace orvik::platform {

// The C run time's own parse of the ANSI command line.
std::vector<std::string> process_arguments() {
  std::vector<std::string> arguments;
  if (__argv == nullptr || __argc <= 0) return arguments;
  arguments.reserve(static_cast<std::size_t>(__argc));
  for (int i = 0; i < __argc; ++i) arguments.emplace_back(__argv[i] != nullptr ? __argv[i] : "");
  return arguments;
}

}  // namespace orvik::platform
