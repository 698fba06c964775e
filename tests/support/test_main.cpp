// The test programs' entry point: runs the GoogleTest suite, or, when
// started as "--orvik-child NAME ...", only that registered child function.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <map>

#include "platform/application.h"
#include "support/child_process.h"
#include "support/test_environment.h"

namespace orvik::testing {
namespace {

// The map is built on the first call, so register_child also works from a static initialiser that
// runs before main.
std::map<std::string, ChildFunction>& children() {
  static std::map<std::string, ChildFunction> registered;
  return registered;
}

std::vector<std::string>& arguments_of_child() {
  static std::vector<std::string> arguments;
  return arguments;
}

}  // namespace

// Registering a name again replaces the earlier function. The constant result lets a call
// initialise a namespace-scope variable.
bool register_child(const std::string& name, ChildFunction function) {
  children()[name] = std::move(function);
  return true;
}

const std::vector<std::string>& child_arguments() { return arguments_of_child(); }

}  // namespace orvik::testing

int main(int argc, char** argv) {
  orvik::testing::prepare_test_environment();
  const orvik::platform::ToolkitSession session;
  // A lone "--orvik-child" without a name falls through to the test suite.
  if (argc >= 3 && std::strcmp(argv[1], "--orvik-child") == 0) {
    const auto& children = orvik::testing::children();
    const auto found = children.find(argv[2]);
    if (found == children.end()) {
      std::cerr << "no child function named " << argv[2] << '\n';
      return 99;
    }
    // Copied before the function runs, so that child_arguments() is complete when it asks; argv[3]
    // becomes element 0.
    for (int i = 3; i < argc; ++i) orvik::testing::arguments_of_child().emplace_back(argv[i]);
    return found->second();
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
