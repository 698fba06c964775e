/*
 * Replaces a leading drive letter by its remote name, asking either the platform's drives or a
 * substitute installed for a scope.
 */
#include "thumbs/network_drive.h"

namespace orvik {
namespace {

const platform::NetworkDrives* drives_in_use = nullptr;

const platform::NetworkDrives& current_drives() {
  return drives_in_use != nullptr ? *drives_in_use : platform::system_network_drives();
}

}  // namespace

std::string MapNetworkDrive(const std::string& text, const platform::NetworkDrives& drives) {
  if (text.size() < 2 || text[1] != ':') return text;
  const std::string drive = text.substr(0, 2);
  if (drives.DriveType(drive) != platform::kDriveRemote) return text;
  const std::string remote = drives.RemoteName(drive);
  // Without this, "Z:\a" on a drive with no remote name would become "\a".
  if (remote.empty()) return text;
  return remote + text.substr(2);
}

std::string MapNetworkDrive(const std::string& text) { return MapNetworkDrive(text, current_drives()); }

// Only the address is kept, so the drives must outlive this object; nested replacements must end
// in reverse order.
NetworkDrivesInUse::NetworkDrivesInUse(const platform::NetworkDrives& drives) : previous_(drives_in_use) {
  drives_in_use = &drives;
}

NetworkDrivesInUse::~NetworkDrivesInUse() { drives_in_use = previous_; }

}  // namespace orvik
