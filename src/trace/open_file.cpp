/*
 * Both overloads turn away unusable arguments, then hand a small opening function to one shared
 * retry loop. The loop turns the seconds into a number of tries and blocks the calling thread
 * while it sleeps after a failed one.
 */
#include "trace/open_file.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

#include "platform/clock.h"
#include "progress/progress_meter.h"

namespace orvik {
namespace {

std::uint32_t attempts_for(int seconds) {
  // Widened to 64 bits so that the product cannot overflow. 10 seconds give 10 * 1000 / 100 = 100
  // tries; zero or a negative number is raised to 1.
  const std::int64_t attempts = static_cast<std::int64_t>(seconds) * 1000 / kOpenRetryMs;
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(attempts, 1, std::numeric_limits<std::uint32_t>::max()));
}

platform::FileStream open_retrying(const std::function<platform::FileStream()>& open, int seconds) {
  const std::uint32_t attempts = attempts_for(seconds);
  // A meter of an enclosing pass must not make this one's counts its own.
  progress_totals().depth = 0;
  ProgressMeter meter("::Open_File ...", attempts);
  // Tries are counted, not elapsed time, so slow opens make the wait longer than the seconds
  // given.
  for (std::uint32_t attempt = 0; attempt < attempts; ++attempt) {
    platform::FileStream stream = open();
    if (stream.is_open() || stream.refused()) return stream;
    platform::sleep_ms(kOpenRetryMs);
    meter.Step();
  }
  return {};
}

}  // namespace

platform::FileStream Open_File(const char* path, const char* mode, int seconds) {
  if (path == nullptr || *path == '\0') return {};
  return open_retrying([&] { return platform::FileStream(path, mode); }, seconds);
}

platform::FileStream Open_File(const platform::OpenFolder& folder, const std::string& name, const char* mode,
                               int seconds) {
  if (!folder.sound() || name.empty()) return {};
  return open_retrying([&] { return platform::FileStream(folder, name, mode); }, seconds);
}

}  // namespace orvik
