#include "platform/win32/drive_types.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/root_access.h"

namespace orvik::platform::win32 {
namespace {

constexpr ULONGLONG kLifeMs = 5000;
constexpr std::size_t kMostKept = 32;
constexpr std::uint32_t kTypeAnswerLimitMs = 250;

// A guess is what the root check keeps for a type that did not come in
// time; only the root check takes it, since the type's other users (cache
// naming) need the drive's real type.
struct KnownType {
  std::string root;
  UINT type;
  ULONGLONG asked;
  bool guessed;
};

class KnownTypes {
 public:
  std::optional<UINT> Find(const std::string& root, bool take_guess) {
    const ULONGLONG now = ::GetTickCount64();
    const std::lock_guard lock(mutex_);
    for (const KnownType& entry : known_) {
      if (entry.root == root && now - entry.asked <= kLifeMs && (take_guess || !entry.guessed)) return entry.type;
    }
    return std::nullopt;
  }

  void Keep(const std::string& root, UINT type, bool guessed) {
    const ULONGLONG now = ::GetTickCount64();
    const std::lock_guard lock(mutex_);
    for (KnownType& entry : known_) {
      if (entry.root == root) {
        entry = {root, type, now, guessed};
        return;
      }
    }
    if (known_.size() >= kMostKept) known_.erase(known_.begin());
    known_.push_back({root, type, now, guessed});
  }

 private:
  std::mutex mutex_;
  std::vector<KnownType> known_;
};

KnownTypes& known_types() {
  static KnownTypes types;
  return types;
}

using DriveTypeQuery = std::function<UINT(const std::string& root)>;

DriveTypeQuery& replaced_query() {
  static DriveTypeQuery query;
  return query;
}

UINT query_drive_type(const std::string& root) {
  return replaced_query() ? replaced_query()(root) : ::GetDriveTypeA(root.c_str());
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

}  // namespace

UINT kept_drive_type(const std::string& root) {
  if (const std::optional<UINT> known = known_types().Find(root, false)) return *known;
  const UINT type = query_drive_type(root);
  known_types().Keep(root, type, false);
  return type;
}

bool drive_is_local(const std::string& root) {
  if (root.size() >= 2 && is_separator(root[0]) && is_separator(root[1])) return false;
  std::optional<UINT> type = known_types().Find(root, true);
  if (!type) {
    auto answer = std::make_shared<std::atomic<UINT>>(DRIVE_UNKNOWN);
    const AccessProbe ask = [answer, query = replaced_query()](const std::string& drive) {
      answer->store(query ? query(drive) : ::GetDriveTypeA(drive.c_str()));
      return true;
    };
    // A type that does not come in time is kept as an unknown guess, so that
    // the rows after it do not each wait for it again.
    const bool answered = answers_within(ask, root, kTypeAnswerLimitMs);
    type = answered ? answer->load() : static_cast<UINT>(DRIVE_UNKNOWN);
    known_types().Keep(root, *type, !answered);
  }
  return *type == DRIVE_FIXED || *type == DRIVE_RAMDISK;
}

void SetDriveTypeQueryForTests(std::function<UINT(const std::string& root)> query) {
  replaced_query() = std::move(query);
}

}  // namespace orvik::platform::win32
