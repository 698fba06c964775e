// Running code of a test in a child process: a copy of the test program,
// placed in a folder of the test's choosing, runs one registered child
// function and exits with its result. Tests use it where the program's
// behaviour depends on where its file lies, or on how the process ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orvik::testing {

using ChildFunction = std::function<int()>;

// Registers `function` under `name`; a static registrar in a test file does
// this before main runs.
bool register_child(const std::string& name, ChildFunction function);

// Copies the running test program into `folder` under `file_name` (the
// platform's executable suffix is added) and runs child `name` there with
// `arguments` after it. Answers the child's exit code, or -1 when it could
// not be run; its output goes to this process's output.
int run_child_copy(const std::string& folder, const std::string& file_name, const std::string& name,
                   const std::vector<std::string>& arguments = {});

// The arguments given to the running child after its name.
const std::vector<std::string>& child_arguments();

}  // namespace orvik::testing

#define ORVIK_CHILD_PROCESS(name)                                                                     \
  static int orvik_child_##name();                                                                    \
  [[maybe_unused]] static const bool orvik_child_registered_##name =                                 \
      ::orvik::testing::register_child(#name, orvik_child_##name);                                    \
  static int orvik_child_##name()
