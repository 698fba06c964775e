#include "files/time_stamps.h"

namespace orvik {
namespace {

constexpr std::size_t kBufferSize = 256;
constexpr std::size_t kFormatLimit = 255;  // so at most 254 characters and the terminator

std::function<std::time_t()>& replaced_clock() {
  static std::function<std::time_t()> clock;
  return clock;
}

}  // namespace

std::string format_time(std::time_t time, const char* pattern) {
  // localtime's result lives in the run time's one static record; the
  // program has a single thread.
  const std::tm* local = std::localtime(&time);
  if (local == nullptr || pattern == nullptr) return {};
  char buffer[kBufferSize] = {};
  const std::size_t length = std::strftime(buffer, kFormatLimit, pattern, local);
  return std::string(buffer, length);
}

std::string format_now(const char* pattern) { return format_time(current_time(), pattern); }

std::time_t current_time() { return replaced_clock() ? replaced_clock()() : std::time(nullptr); }

void set_current_time_for_tests(std::function<std::time_t()> now) { replaced_clock() = std::move(now); }

}  // namespace orvik
