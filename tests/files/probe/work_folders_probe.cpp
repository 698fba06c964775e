// A program that tests start as a child process, copied under other names,
// started by other names and with other environments. For each argument it
// prints "name=value" with the value of the working-folder function of
// that name.
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "files/system_folders.h"
#include "files/temp_folder.h"
#include "files/work_folders.h"

int main(int argc, char** argv) {
  using namespace orvik;
  const std::map<std::string, std::function<std::string()>> functions = {
      {"module_path", module_path},
      {"temp_folder", temp_folder},
      {"temp_after_failed_query", [] { return temp_folder_from(""); }},
      {"recorded_name", recorded_name},
      {"program_work_folder", program_work_folder},
      {"working_folder", working_folder},
      {"dated_folder", dated_folder},
  };
  for (int i = 1; i < argc; ++i) {
    const auto function = functions.find(argv[i]);
    if (function == functions.end()) {
      std::cerr << "unknown: " << argv[i] << std::endl;
      return 2;
    }
    std::cout << argv[i] << "=" << function->second() << std::endl;
  }
  return 0;
}
