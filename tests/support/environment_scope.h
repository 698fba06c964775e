// Changes variables of this process's environment for as long as the
// object lives, and puts the old values back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace orvik::testing {

// Sets (or, without a value, removes) a variable for the whole process:
// for the C run time's getenv and, on Windows, for the system's own calls.
void set_environment_variable(const std::string& name, const std::optional<std::string>& value);
std::optional<std::string> environment_variable(const std::string& name);

class EnvironmentScope {
 public:
  explicit EnvironmentScope(const std::vector<EnvChange>& changes) {
    for (const auto& [name, value] : changes) {
      saved_.emplace_back(name, environment_variable(name));
      set_environment_variable(name, value);
    }
  }
  ~EnvironmentScope() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) set_environment_variable(it->first, it->second);
  }
  EnvironmentScope(const EnvironmentScope&) = delete;
  EnvironmentScope& operator=(const EnvironmentScope&) = delete;

 private:
  std::vector<EnvChange> saved_;
};

}  // namespace orvik::testing
