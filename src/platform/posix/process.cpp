#include "platform/process.h"

namespace orvik::platform {
namespace {

std::vector<std::string>& recorded_arguments() {
  static std::vector<std::string> arguments;
  return arguments;
}

// glibc calls the functions of .init_array with main's arguments before
// main runs. Recording them here, as copies, keeps them whatever the
// toolkit later does to argv, and works for every program that links this.
void record_arguments(int argc, char** argv, char**) {
  auto& arguments = recorded_arguments();
  if (argv == nullptr) return;
  for (int i = 0; i < argc; ++i) arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
}

[[gnu::section(".init_array"), gnu::used]] void (*const record_arguments_at_start)(int, char**, char**) =
    &record_arguments;

}  // namespace

std::vector<std::string> process_arguments() { return recorded_arguments(); }

}  // namespace orvik::platform
