// The lock a call site takes around a trace entry. It only records whether
// it is held: every call site has its own, so it keeps nothing apart.
// Between processes the trace file's own lock does (see WriteTraceBytes).
#pragma once

#include <cstdint>

namespace orvik {

inline constexpr std::uint32_t kInfiniteTimeout = 0xFFFFFFFF;

class TraceLock {
 public:
  TraceLock() = default;
  virtual ~TraceLock() = default;
  TraceLock(const TraceLock&) = delete;
  TraceLock& operator=(const TraceLock&) = delete;

  // Takes the lock at once, whatever the timeout.
  virtual bool Lock(std::uint32_t timeout);
  virtual bool Unlock();

  bool IsLocked() const { return locked_ != 0; }

 private:
  int locked_ = 0;
};

// Unlocks the lock when it goes out of scope, so that an exception leaving
// the traced call does not leave it held.
class TraceUnlocker {
 public:
  explicit TraceUnlocker(TraceLock* lock) : lock_(lock) {}
  ~TraceUnlocker() {
    if (lock_ != nullptr) lock_->Unlock();
  }
  TraceUnlocker(const TraceUnlocker&) = delete;
  TraceUnlocker& operator=(const TraceUnlocker&) = delete;

 private:
  TraceLock* lock_;
};

}  // namespace orvik
