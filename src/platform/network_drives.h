// Drive letters that stand for network shares: the drive type of a root and
// the remote name a drive is connected to. Only Windows has them; the Linux
// backend answers "unknown" and no remote name, so names stay as they are.
#pragma once

#include <string>

namespace orvik::platform {

inline constexpr unsigned kDriveUnknown = 0;
inline constexpr unsigned kDriveRemote = 4;

class NetworkDrives {
 public:
  NetworkDrives() = default;
  virtual ~NetworkDrives() = default;
  NetworkDrives(const NetworkDrives&) = delete;
  NetworkDrives& operator=(const NetworkDrives&) = delete;

  // GetDriveTypeA of a drive such as "Z:".
  virtual unsigned DriveType(const std::string& drive) const = 0;
  // The remote name of a connected drive ("\\srv\vol" for "Z:"); empty when
  // the drive is not connected or the lookup fails.
  virtual std::string RemoteName(const std::string& drive) const = 0;
};

// The platform's own answers.
const NetworkDrives& system_network_drives();

}  // namespace orvik::platform
