#include "thumbs/unreachable_roots.h"

#include <iostream>

#include "files/path_primitives.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace orvik {
namespace {

platform::AccessProbe& replaced_probe() {
  static platform::AccessProbe probe;
  return probe;
}

void report(const char* tag, const std::string& text) { std::cout << tag << text << std::endl; }

// The memory expires 20 seconds after it was last emptied, plus 10 for
// every root it holds.
void ForgetWhenExpired(RootMemory& memory) {
  const auto held = static_cast<std::int64_t>(memory.badRoots.size());
  const auto now = static_cast<std::int64_t>(platform::tick_count() * 0.001);
  const std::int64_t since = now - memory.lastFlush;
  if ((since < 0 ? -since : since) <= 10 * held + 20) return;
  if (held > 0) {
    report("free   \t", join_with(memory.badRoots, "\t"));
    memory.badRoots.clear();
  }
  memory.lastFlush = now;
}

}  // namespace

RootMemory& root_memory() {
  static RootMemory memory;
  return memory;
}

std::string PathRoot(const std::string& path) {
  if (path.size() <= 3) return path;
  if (path[1] == ':') return path.substr(0, 3);
  const std::size_t first = path.find('\\', 2);
  if (first == std::string::npos) return path;
  const std::size_t second = path.find('\\', first + 1);
  if (second == std::string::npos) return path;
  return path.substr(0, second + 1);
}

std::string ItemRoot(const std::string& path) {
  const std::string spelt = PathRoot(path);
  // Drive letters and shares are roots by their spelling on every platform.
  if (!path.starts_with('/') && spelt != path) return spelt;
  std::string mount = platform::mount_point_of(path);
  return mount.empty() ? spelt : mount;
}

bool RootReachable(const std::string& path) {
  const std::string root = ItemRoot(path);
  RootMemory& memory = root_memory();
  ForgetWhenExpired(memory);
  for (const std::string& bad : memory.badRoots) {
    if (bad == root) return false;
  }
  const platform::AccessProbe probe = replaced_probe() ? replaced_probe() : platform::AccessProbe(platform::path_accessible);
  // Handing the question to a probe thread cost 0.3 to 0.45 ms a row under
  // Wine; local storage cannot hang the way a network share can.
  const bool answered = platform::root_answers_at_once(root) ? probe(root)
                                                              : platform::answers_within(probe, root, kRootAnswerLimitMs);
  if (answered) return true;
  if (!memory.badRoots.empty()) report("       \t", join_with(memory.badRoots, "\t"));
  report("reg    \t", root);
  memory.badRoots.push_back(root);
  return false;
}

void SetRootProbeForTests(platform::AccessProbe probe) { replaced_probe() = std::move(probe); }

}  // namespace orvik
