// Owns a file descriptor of open() or openat().
#pragma once

#include <unistd.h>

#include <utility>

namespace orvik::platform::posix {

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  // The source is left at -1, so a single object closes the descriptor.
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    // Without this test, a self-move would close the descriptor and keep nothing.
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }
  void reset() {
    if (valid()) ::close(fd_);
    // Back to -1, so the destructor cannot close a number reused since.
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

}  // namespace orvik::platform::posix
