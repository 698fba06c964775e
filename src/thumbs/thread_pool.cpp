/*
 * Submit queues a task under the mutex and wakes one worker; each worker loops in Work, taking the
 * oldest task and running it with the mutex released. Stop sets the flag that ends the loops, and
 * the destructor then joins the threads.
 */
#include "thumbs/thread_pool.h"

#include <algorithm>
#include <system_error>

#include "platform/worker_thread.h"

namespace orvik {

ThreadPool::ThreadPool(unsigned threads) : size_(std::max(threads, 1u)) {}

ThreadPool::~ThreadPool() {
  Stop();
  for (std::thread& worker : workers_) worker.join();
}

unsigned ThreadPool::SizeForThisMachine() {
  const unsigned cores = std::thread::hardware_concurrency();
  // Four cores give 3 workers; hardware_concurrency may answer 0 when the count is unknown, which
  // gives 1.
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 8u);
}

bool ThreadPool::StartWorkers() {
  try {
    while (workers_.size() < size_) workers_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // Fewer threads than asked for still do the work.
  }
  return !workers_.empty();
}

bool ThreadPool::Submit(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    // While there are no workers, each call tries to start them again, so one failed start is not
    // final.
    if (stopping_ || (workers_.empty() && !StartWorkers())) return false;
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
  return true;
}

void ThreadPool::Stop() {
  std::deque<std::function<void()>> dropped;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(tasks_);
  }
  wake_.notify_all();
  // `dropped` lets go of the tasks here, outside the lock.
}

void ThreadPool::Work() {
  const platform::WorkerThreadScope scope(stopping_);
  while (true) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (stopping_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

}  // namespace orvik
