// Resolving a network drive letter to the share it stands for, so that an
// item reached by its drive letter and by its network path meet the same
// cache entry.
#pragma once

#include <string>

#include "platform/network_drives.h"

namespace orvik {

// "Z:\dir\x.png" with Z: connected to "\\srv\vol" gives "\\srv\vol\dir\x.png";
// any text that is not on a connected remote drive stays as it is.
std::string MapNetworkDrive(const std::string& text, const platform::NetworkDrives& drives);
// The same with the drives in use (the platform's, unless replaced below).
std::string MapNetworkDrive(const std::string& text);

// Puts other drives in place of the platform's for as long as it lives; for
// tests, since no network drive can be had there.
class NetworkDrivesInUse {
 public:
  explicit NetworkDrivesInUse(const platform::NetworkDrives& drives);
  ~NetworkDrivesInUse();
  NetworkDrivesInUse(const NetworkDrivesInUse&) = delete;
  NetworkDrivesInUse& operator=(const NetworkDrivesInUse&) = delete;

 private:
  const platform::NetworkDrives* previous_;
};

}  // namespace orvik
