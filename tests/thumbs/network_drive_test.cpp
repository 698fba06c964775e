// Drive letters of network shares, through a fake provider (no network
// drive can be had here), and the platform's own provider.
#include "thumbs/network_drive.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/separator.h"

namespace orvik {
namespace {

// Answers from a fixed map and logs each question, so a test can check which drives were asked
// about as well as the result. The logs are mutable because the overridden methods are const.
class FakeDrives final : public platform::NetworkDrives {
 public:
  struct Drive {
    unsigned type;
    std::string remote;
  };
  explicit FakeDrives(std::map<std::string, Drive> drives) : drives_(std::move(drives)) {}

  unsigned DriveType(const std::string& drive) const override {
    asked_types.push_back(drive);
    const auto it = drives_.find(drive);
    // A drive missing from the map gets a type other than remote and, below, an empty name, so Q:
    // in the table is left unchanged.
    return it == drives_.end() ? 1u : it->second.type;
  }
  std::string RemoteName(const std::string& drive) const override {
    asked_names.push_back(drive);
    const auto it = drives_.find(drive);
    return it == drives_.end() ? std::string() : it->second.remote;
  }

  mutable std::vector<std::string> asked_types;
  mutable std::vector<std::string> asked_names;

 private:
  std::map<std::string, Drive> drives_;
};

// A type that is not remote. The C: entries pair it with a share name on purpose: a mapping that
// skipped the type check would put that name into the result.
constexpr unsigned kFixed = 3;

struct MapCase {
  std::string text;
  std::string mapped;
};

// The two characters of the drive are replaced and the rest is appended as it stands. No separator
// is put in, so Z:x.png becomes \\srv\volx.png. The letter is asked for in the case it was
// written, which is why z: has an entry and a share of its own.
TEST(NetworkDrive, RemoteDriveLettersBecomeTheirShares) {
  const FakeDrives drives({{"Z:", {platform::kDriveRemote, "\\\\srv\\vol"}},
                           {"Y:", {platform::kDriveRemote, ""}},
                           {"C:", {kFixed, "\\\\never\\asked"}},
                           {"z:", {platform::kDriveRemote, "\\\\low\\er"}}});
  const MapCase cases[] = {
      {"Z:\\dir\\x.png", "\\\\srv\\vol\\dir\\x.png"},
      {"Z:", "\\\\srv\\vol"},
      {"Z:x.png", "\\\\srv\\volx.png"},
      {"z:/a", "\\\\low\\er/a"},
      // Connected but without a remote name, or not remote at all.
      {"Y:\\dir\\x.png", "Y:\\dir\\x.png"},
      {"C:\\dir\\x.png", "C:\\dir\\x.png"},
      {"Q:\\unknown", "Q:\\unknown"},
      {"", ""},
      {"Z", "Z"},
      {"\\\\srv\\vol\\x", "\\\\srv\\vol\\x"},
      {"/home/Z:/x", "/home/Z:/x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MapNetworkDrive(c.text, drives), c.mapped);
  }
}

// The text "ab" is long enough for a drive but has no colon, so it must not reach the provider at
// all.
TEST(NetworkDrive, AsksForTheRemoteNameOnlyOfRemoteDrives) {
  const FakeDrives drives({{"Z:", {platform::kDriveRemote, "\\\\srv\\vol"}}, {"C:", {kFixed, "\\\\x\\y"}}});
  MapNetworkDrive("C:\\a", drives);
  MapNetworkDrive("Z:\\a", drives);
  MapNetworkDrive("ab", drives);
  EXPECT_EQ(drives.asked_types, (std::vector<std::string>{"C:", "Z:"}));
  EXPECT_EQ(drives.asked_names, (std::vector<std::string>{"Z:"}));
}

TEST(NetworkDrive, ReplacedProviderIsUsedWhileInPlace) {
  const FakeDrives drives({{"Z:", {platform::kDriveRemote, "\\\\srv\\vol"}}});
  {
    // The replacement lasts as long as this object; after the block the same call goes to the
    // previous provider again and the path comes back unchanged.
    const NetworkDrivesInUse in_use(drives);
    EXPECT_EQ(MapNetworkDrive("Z:\\x"), "\\\\srv\\vol\\x");
  }
  EXPECT_EQ(MapNetworkDrive("Z:\\x"), "Z:\\x");
}

// No drive here is a network drive: Linux has none, and Wine's drives are
// local folders.
TEST(NetworkDrive, PlatformLeavesLocalPathsAlone) {
  for (const char* text : {"C:\\windows\\x.png", "Z:\\tmp\\x.png", "/tmp/x.png", "A:"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(MapNetworkDrive(text), text);
  }
  const unsigned z_type = platform::system_network_drives().DriveType("Z:");
  EXPECT_NE(z_type, platform::kDriveRemote);
  if (platform::kPathSeparator == '/') EXPECT_EQ(z_type, platform::kDriveUnknown);
  EXPECT_EQ(platform::system_network_drives().RemoteName("Z:"), "");
}

}  // namespace
}  // namespace orvik
