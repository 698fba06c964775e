#include <chrono>
#include <condition_variable>
#include <deque>
#include <string>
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

// One question and where its answer goes.
struct Question {
  AccessProbe probe;
  std::string path;
  std::shared_ptr<ProbeOutcome> outcome;
};

// The threads that ask the questions. One that has answered waits a while
// for the next question, so that a pass asking about every row starts a
// thread only when every earlier one is still busy (a question to a hung
// mount keeps its thread for good). Starting a thread per question cost a
// pass of a thousand rows a third of a second under Wine.
class ProbeThreads : public std::enable_shared_from_this<ProbeThreads> {
 public:
  // False when the question found no thread to run on.
  bool Ask(Question question) {
    {
      const std::lock_guard lock(mutex_);
      if (waiting_ > pending_.size()) {
        pending_.push_back(std::move(question));
        wake_.notify_one();
        return true;
      }
    }
    try {
      std::thread([threads = shared_from_this(), first = std::move(question)]() mutable {
        threads->Serve(std::move(first));
      }).detach();
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  }

 private:
  static constexpr std::chrono::seconds kIdleLife{10};

  void Serve(Question question) {
    for (;;) {
      const bool answer = question.probe(question.path);
      // Counted as waiting before the asker hears the answer, so that its
      // next question comes to this thread.
      {
        const std::lock_guard lock(mutex_);
        ++waiting_;
      }
      {
        const std::lock_guard lock(question.outcome->mutex);
        question.outcome->answer = answer;
        question.outcome->answered.notify_one();
      }
      question = Question{};
      std::unique_lock lock(mutex_);
      const bool more = wake_.wait_for(lock, kIdleLife, [&] { return !pending_.empty(); });
      --waiting_;
      if (!more) return;
      question = std::move(pending_.front());
      pending_.pop_front();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Question> pending_;
  std::size_t waiting_ = 0;  // threads waiting for a question
};

// Shared with the threads, so that it outlives them at the program's end.
ProbeThreads& probe_threads() {
  static const std::shared_ptr<ProbeThreads> threads = std::make_shared<ProbeThreads>();
  return *threads;
}

}  // namespace

bool answers_within(const AccessProbe& probe, const std::string& path, std::uint32_t limit_ms) {
  auto outcome = std::make_shared<ProbeOutcome>();
  // No thread to spare: asking on this one could hang, so no answer.
  if (!probe_threads().Ask({probe, path, outcome})) return false;
  std::unique_lock lock(outcome->mutex);
  outcome->answered.wait_for(lock, std::chrono::milliseconds(limit_ms), [&] { return outcome->answer.has_value(); });
  return outcome->answer.value_or(false);
}

}  // namespace orvik::platform
