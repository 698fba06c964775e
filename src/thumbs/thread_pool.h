// A small pool of worker threads that run tasks in the order they were
// given. Each worker holds the platform's worker scope for its whole life
// (COM on Windows; the way to wait for the user-interface thread).
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orvik {

class ThreadPool {
 public:
  // The threads start with the first task.
  explicit ThreadPool(unsigned threads);
  // Stops and waits for the tasks in progress.
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // False once stopped, or when no worker thread could be started.
  bool Submit(std::function<void()> task);
  // Drops the tasks not yet begun and takes no new ones; a task in progress
  // runs on, but whatever it waits for on the user-interface thread is
  // given up. Does not wait.
  void Stop();

  unsigned Size() const { return size_; }

  // One worker per core beside the user-interface thread's, at least one
  // and at most eight: decoding is memory-bound beyond that.
  static unsigned SizeForThisMachine();

 private:
  void Work();
  // With the lock held.
  bool StartWorkers();

  const unsigned size_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> workers_;
  std::atomic<bool> stopping_{false};
};

}  // namespace orvik
