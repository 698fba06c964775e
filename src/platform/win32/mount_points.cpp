#include <windows.h>

#include <mutex>
#include <vector>

#include "platform/root_access.h"

namespace orvik::platform {
namespace {

// Wine answers GetDriveTypeA in about 0.4 ms, longer than the access test
// it is to spare, so a root's type is kept for a few seconds: long enough
// for a pass over the rows of one drive, short enough that a letter mapped
// anew is soon seen as what it now is.
class DriveTypes {
 public:
  UINT Of(const std::string& root) {
    const ULONGLONG now = ::GetTickCount64();
    const std::lock_guard lock(mutex_);
    for (Known& known : known_) {
      if (known.root != root) continue;
      if (now - known.asked > kLifeMs) {
        known.type = ::GetDriveTypeA(root.c_str());
        known.asked = now;
      }
      return known.type;
    }
    if (known_.size() >= kMostKept) known_.erase(known_.begin());
    known_.push_back({root, ::GetDriveTypeA(root.c_str()), now});
    return known_.back().type;
  }

 private:
  static constexpr ULONGLONG kLifeMs = 5000;
  static constexpr std::size_t kMostKept = 32;

  struct Known {
    std::string root;
    UINT type;
    ULONGLONG asked;
  };
  std::mutex mutex_;
  std::vector<Known> known_;
};

}  // namespace

// Drive letters and network shares name their roots in the path itself.
std::string mount_point_of(const std::string&) { return {}; }

bool root_answers_at_once(const std::string& root) {
  if (root.empty()) return false;
  static DriveTypes types;
  const UINT type = types.Of(root);
  return type == DRIVE_FIXED || type == DRIVE_RAMDISK;
}

}  // namespace orvik::platform
