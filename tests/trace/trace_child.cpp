// Started by the trace tests as a process of its own, with the temporary
// folder pointed at the test's folder.
//
//   trace TEXT                 one entry, then a normal end
//   trace-wait TEXT MARKER     one entry, the marker file, then waits to be killed
//   append COUNT TIME NAME READY GO
//                              writes the file READY, waits for the file GO,
//                              then COUNT entries "NAME i" at the fixed time TIME
//   first-fails TIME MOVE TO   an entry at TIME that cannot be written, then
//                              MOVE renamed to TO, then an entry an hour later
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include "files/time_stamps.h"
#include "platform/clock.h"
#include "trace/trace_log.h"

namespace {

void stand_still_at(std::time_t when) {
  orvik::set_current_time_for_tests([when] { return when; });
}

int append(int count, std::time_t when, const std::string& name, const std::string& ready, const std::string& go) {
  stand_still_at(when);
  // All writers start at once, so that they meet at the new file's header.
  if (!std::ofstream(ready)) return 2;
  for (int i = 0; i < 60000 && !std::filesystem::exists(go); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int i = 0; i < count; ++i) {
    if (!orvik::Trace(name + " " + std::to_string(i))) return 1;
  }
  return 0;
}

int first_fails(std::time_t when, const std::string& move, const std::string& to) {
  // The failing entry's tries do not wait.
  orvik::platform::set_clock_for_tests(nullptr, [](std::uint32_t) {});
  stand_still_at(when);
  const bool first = orvik::Trace("first");
  std::error_code error;
  std::filesystem::rename(move, to, error);
  stand_still_at(when + 3600);
  const bool second = orvik::Trace("second");
  return !first && second && !error ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "trace" && argc == 3) return orvik::Trace(argv[2]) ? 0 : 1;
  if (mode == "append" && argc == 7) {
    return append(std::stoi(argv[2]), std::stoll(argv[3]), argv[4], argv[5], argv[6]);
  }
  if (mode == "first-fails" && argc == 5) return first_fails(std::stoll(argv[2]), argv[3], argv[4]);
  if (mode == "trace-wait" && argc == 4) {
    if (!orvik::Trace(argv[2])) return 1;
    {
      std::ofstream marker(argv[3]);
      marker << "traced\n";
      if (!marker) return 2;
    }
    // The test kills it long before this; should that fail, it ends with a
    // code of its own.
    std::this_thread::sleep_for(std::chrono::minutes(2));
    return 3;
  }
  return 2;
}
