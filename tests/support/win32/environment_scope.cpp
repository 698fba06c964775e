#include "support/environment_scope.h"

#include <windows.h>

#include <cstdlib>

namespace orvik::testing {

// The run time keeps a copy of the environment for getenv; the system's
// calls (GetTempPathA among them) read the process's own block.
void set_environment_variable(const std::string& name, const std::optional<std::string>& value) {
  ::SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
  ::_putenv_s(name.c_str(), value ? value->c_str() : "");
}

std::optional<std::string> environment_variable(const std::string& name) {
  const DWORD length = ::GetEnvironmentVariableA(name.c_str(), nullptr, 0);
  if (length == 0) return std::nullopt;
  std::string value(length, '\0');
  const DWORD written = ::GetEnvironmentVariableA(name.c_str(), value.data(), length);
  value.resize(written);
  return value;
}

}  // namespace orvik::testing
