// The mount point that holds a path, read from the mount table's text.
#include "platform/posix/mount_table.h"

#include <gtest/gtest.h>

#include "platform/root_access.h"

namespace orvik::platform::posix {
namespace {

const std::string kTable =
    "31 30 0:41 / /mnt/nfs/deep rw - nfs4 srv:/deep rw\n"  // deeper mounts may come first
    "30 22 0:40 / /mnt/nfs rw,relatime - nfs4 srv:/export rw\n"
    "25 22 0:21 / /proc rw,nosuid - proc proc rw\n"
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "32 22 0:42 / /media/my\\040disk rw - vfat /dev/sdb1 rw\n"
    "33 22 0:43 / /mnt/back\\134slash rw - tmpfs tmpfs rw\n"
    "broken line\n";

TEST(MountTable, LongestMountPointAboveThePath) {
  const struct {
    const char* path;
    const char* mount;
  } cases[] = {
      {"/home/u/a.txt", "/"},
      {"/", "/"},
      {"/mnt/nfs", "/mnt/nfs"},
      {"/mnt/nfs/", "/mnt/nfs"},
      {"/mnt/nfs/dir/f.txt", "/mnt/nfs"},
      {"/mnt/nfsx/f.txt", "/"},  // a longer name is not below the mount
      {"/mnt/nfs/deep/f", "/mnt/nfs/deep"},
      {"/media/my disk/pic.jpg", "/media/my disk"},
      {"/mnt/back\\slash/x", "/mnt/back\\slash"},
      {"relative/path", ""},
      {"C:\\dir\\f.txt", ""},
      {"\\\\srv\\share\\f", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mount_point_in(kTable, c.path), c.mount) << c.path;
  }
}

TEST(MountTable, NoTableNoMountPoint) { EXPECT_EQ(mount_point_in("", "/home/u"), ""); }

// The live table of this machine always has its root and /proc.
TEST(MountTable, TheSystemTableIsRead) {
  EXPECT_EQ(mount_point_of("/proc/self/status"), "/proc");
  EXPECT_FALSE(mount_point_of("/nonexistent/below/root").empty());
  EXPECT_EQ(mount_point_of("C:\\x"), "");
}

}  // namespace
}  // namespace orvik::platform::posix
