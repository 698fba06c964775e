#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/root_access.h"

namespace orvik::platform {
namespace {

// Shared by the waiting caller and the worker, which may outlive the call.
struct ProbeOutcome {
  std::mutex mutex;
  std::condition_variable answered;
  std::optional<bool> answer;
};

}  // namespace

bool answers_within(const AccessProbe& probe, const std::string& path, std::uint32_t limit_ms) {
  auto outcome = std::make_shared<ProbeOutcome>();
  try {
    std::thread([outcome, probe, path] {
      const bool answer = probe(path);
      const std::lock_guard lock(outcome->mutex);
      outcome->answer = answer;
      outcome->answered.notify_one();
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: asking on this one could hang, so no answer.
    return false;
  }
  std::unique_lock lock(outcome->mutex);
  outcome->answered.wait_for(lock, std::chrono::milliseconds(limit_ms), [&] { return outcome->answer.has_value(); });
  return outcome->answer.value_or(false);
}

}  // namespace orvik::platform
