// The working-folder probe (tests/files/probe) that stands beside the suites:
// it prints "name=value" for each function name it is given.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "support/program_run.h"

namespace orvik::testing {

enum class ProbeResources { kOrviks, kNone };

std::filesystem::path probe_program(ProbeResources resources);

// The values a finished probe printed, by name.
std::map<std::string, std::string> probe_values(const Finished& finished);

}  // namespace orvik::testing
