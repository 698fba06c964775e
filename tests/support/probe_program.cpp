#include "support/probe_program.h"

#include <sstream>

#include "files/path_primitives.h"
#include "files/system_folders.h"

namespace orvik::testing {

std::filesystem::path probe_program(ProbeResources resources) {
  const std::string title = resources == ProbeResources::kOrviks ? "work_folders_probe" : "work_folders_probe_bare";
  return native_path(dir_part(module_path())) / program_name(title);
}

std::map<std::string, std::string> probe_values(const Finished& finished) {
  std::map<std::string, std::string> values;
  std::istringstream lines(finished.out);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

}  // namespace orvik::testing
