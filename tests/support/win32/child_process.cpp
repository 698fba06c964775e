/*
 * Copies the running test program into a folder under another name and runs the copy as a
 * registered child, relaying its output.
 */
#include "support/child_process.h"

#include <windows.h>

#include <iostream>

#include "support/program_run.h"

namespace orvik::testing {

int run_child_copy(const std::string& folder, const std::string& file_name, const std::string& name,
                   const std::vector<std::string>& arguments) {
  char self[MAX_PATH] = {};
  if (::GetModuleFileNameA(nullptr, self, MAX_PATH) == 0) return -1;
  const std::string copy = folder + "\\" + file_name + ".exe";
  // FALSE lets the copy replace an existing file.
  if (!::CopyFileA(self, copy.c_str(), FALSE)) return -1;
  // The order main expects: the switch, the name, then the child's arguments.
  std::vector<std::string> words = {"--orvik-child", name};
  words.insert(words.end(), arguments.begin(), arguments.end());
  const Finished finished = run_child({native_path(copy), "", words, {}, {}});
  std::cerr << finished.out << finished.err;
  return finished.exit_code;
}

}  // namespace orvik::testing
