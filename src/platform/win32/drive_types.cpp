#include "platform/win32/drive_types.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/root_access.h"

namespace orvik::platform::win32 {
namespace {

constexpr ULONGLONG kLifeMs = 5000;
constexpr std::size_t kMostKept = 32;
constexpr std::uint32_t kTypeAnswerLimitMs = 250;

struct KnownType {
  std::string root;
  UINT type;
  ULONGLONG asked;
};

class KnownTypes {
 public:
  std::optional<UINT> Find(const std::string& root) {
    const ULONGLONG now = ::GetTickCount64();
    const std::lock_guard lock(mutex_);
    for (const KnownType& entry : known_) {
      if (entry.root == root && now - entry.asked <= kLifeMs) return entry.type;
    }
    return std::nullopt;
  }

  void Keep(const std::string& root, UINT type) {
    const ULONGLONG now = ::GetTickCount64();
    const std::lock_guard lock(mutex_);
    for (KnownType& entry : known_) {
      if (entry.root == root) {
        entry = {root, type, now};
        return;
      }
    }
    if (known_.size() >= kMostKept) known_.erase(known_.begin());
    known_.push_back({root, type, now});
  }

 private:
  std::mutex mutex_;
  std::vector<KnownType> known_;
};

KnownTypes& known_types() {
  static KnownTypes types;
  return types;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

}  // namespace

UINT kept_drive_type(const std::string& root) {
  if (const std::optional<UINT> known = known_types().Find(root)) return *known;
  const UINT type = ::GetDriveTypeA(root.c_str());
  known_types().Keep(root, type);
  return type;
}

bool drive_is_local(const std::string& root) {
  if (root.size() >= 2 && is_separator(root[0]) && is_separator(root[1])) return false;
  std::optional<UINT> type = known_types().Find(root);
  if (!type) {
    auto answer = std::make_shared<std::atomic<UINT>>(DRIVE_UNKNOWN);
    const AccessProbe ask = [answer](const std::string& drive) {
      answer->store(::GetDriveTypeA(drive.c_str()));
      return true;
    };
    // A type that does not come in time is kept as unknown, so that the
    // rows after it do not each wait for it again.
    type = answers_within(ask, root, kTypeAnswerLimitMs) ? answer->load() : static_cast<UINT>(DRIVE_UNKNOWN);
    known_types().Keep(root, *type);
  }
  return *type == DRIVE_FIXED || *type == DRIVE_RAMDISK;
}

}  // namespace orvik::platform::win32
