#include "platform/win32/drive_types.h"

#include <mutex>
#include <vector>

namespace orvik::platform::win32 {
namespace {

constexpr ULONGLONG kLifeMs = 5000;
constexpr std::size_t kMostKept = 32;

struct KnownType {
  std::string root;
  UINT type;
  ULONGLONG asked;
};

}  // namespace

UINT kept_drive_type(const std::string& root) {
  static std::mutex mutex;
  static std::vector<KnownType> known;
  const ULONGLONG now = ::GetTickCount64();
  const std::lock_guard lock(mutex);
  for (KnownType& entry : known) {
    if (entry.root != root) continue;
    if (now - entry.asked > kLifeMs) entry = {root, ::GetDriveTypeA(root.c_str()), now};
    return entry.type;
  }
  if (known.size() >= kMostKept) known.erase(known.begin());
  known.push_back({root, ::GetDriveTypeA(root.c_str()), now});
  return known.back().type;
}

}  // namespace orvik::platform::win32
