// One render of a thumbnail file at a time in this process. The passes on
// the user-interface thread and the background workers can reach the same
// file (both lists hold the same items), and two recordings into one
// temporary name would spoil each other.
#pragma once

#include <string>

namespace orvik {

class RenderGate {
 public:
  // Waits while another thread renders `thumbPath`.
  explicit RenderGate(std::string thumbPath);
  ~RenderGate();
  RenderGate(const RenderGate&) = delete;
  RenderGate& operator=(const RenderGate&) = delete;

  // Whether another render of the same file ended while this one waited.
  bool Waited() const { return waited_; }

 private:
  std::string thumb_path_;
  bool waited_ = false;
};

}  // namespace orvik
