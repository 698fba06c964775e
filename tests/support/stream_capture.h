// Collects what a test's code writes to a standard stream (std::cerr, say)
// for as long as the object lives.
#pragma once

#include <ostream>
#include <sstream>
#include <string>

namespace orvik::testing {

class StreamCapture {
 public:
  explicit StreamCapture(std::ostream& stream) : stream_(stream), saved_(stream.rdbuf(captured_.rdbuf())) {}
  ~StreamCapture() { stream_.rdbuf(saved_); }
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;

  // What was written since the capture began or was last taken.
  std::string take() {
    std::string text = captured_.str();
    captured_.str({});
    return text;
  }

 private:
  std::ostream& stream_;
  std::ostringstream captured_;
  std::streambuf* saved_;
};

}  // namespace orvik::testing
