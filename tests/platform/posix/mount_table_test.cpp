// The mount point that holds a path, read from the mount table's text.
#include "platform/posix/mount_table.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/locations.h"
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

// Local disks and memory answer at once; network and FUSE mounts, and types
// not known, are asked with a bound. Of two mounts on one point the later
// hides the earlier.
TEST(MountTable, TheTypeOfTheMountThatHoldsAPath) {
  const std::vector<Mount> mounts = mounts_in(kTable +
                                              "40 22 0:50 / /srv/data rw - nfs srv:/data rw\n"
                                              "41 40 8:2 / /srv/data rw - xfs /dev/sda2 rw\n"
                                              "42 22 0:51 / /home/u/remote rw,nosuid - fuse.sshfs u@host: rw\n"
                                              "43 22 0:52 / /mnt/odd rw shared:7 master:2 - weirdfs x rw\n");
  const struct {
    const char* path;
    const char* type;
    bool local;
  } cases[] = {
      {"/home/u/a.txt", "ext4", true},        {"/mnt/nfs/f", "nfs4", false},
      {"/proc/self/status", "proc", true},    {"/media/my disk/p.jpg", "vfat", false},
      {"/mnt/back\\slash", "tmpfs", true},   {"/srv/data/f", "xfs", true},
      {"/home/u/remote/f", "fuse.sshfs", false}, {"/mnt/odd/f", "weirdfs", false},
  };
  for (const auto& c : cases) {
    const Mount* mount = mount_holding(mounts, c.path);
    ASSERT_NE(mount, nullptr) << c.path;
    EXPECT_EQ(mount->type, c.type) << c.path;
    EXPECT_EQ(local_file_system(mount->type), c.local) << c.path;
  }
  EXPECT_EQ(mount_holding(mounts, "relative"), nullptr);
}

// Runs `use` with the current folder moved to `folder`, and moves it back.
template <typename Use>
void InFolder(const std::string& folder, Use use) {
  const std::string before = current_directory();
  ASSERT_EQ(::chdir(folder.c_str()), 0) << folder;
  use();
  ASSERT_EQ(::chdir(before.c_str()), 0) << before;
}

// The live table of this machine always has its root and /proc; a relative
// path has the mount of the folder it is relative to.
TEST(MountTable, TheSystemTableIsRead) {
  EXPECT_EQ(mount_point_of("/proc/self/status"), "/proc");
  EXPECT_FALSE(mount_point_of("/nonexistent/below/root").empty());
  EXPECT_EQ(mount_point_of(""), "");
  InFolder("/", [] {
    for (const char* relative : {"proc/self/status", "./proc/self/status", "././proc", "C:\\x"}) {
      EXPECT_EQ(mount_point_of(relative), relative[0] == 'C' ? "/" : "/proc") << relative;
    }
  });
  EXPECT_TRUE(root_answers_at_once("/proc"));
  EXPECT_FALSE(root_answers_at_once("/proc/self")) << "not a mount point";
  EXPECT_FALSE(root_answers_at_once("C:\\"));
}

// The table is kept between calls; a mount made meanwhile is seen at once,
// and so is its end.
TEST(MountTable, AMountMadeMeanwhileIsSeen) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting needs root";
  char name[] = "/tmp/orvik-mount-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const std::string folder = name;
  const std::string item = folder + "/item.txt";
  const std::string above = mount_point_of(item);
  ASSERT_FALSE(above.empty());
  ASSERT_NE(above, folder);
  if (::mount("orvik-test", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
    ::rmdir(folder.c_str());
    GTEST_SKIP() << "no tmpfs mount here: " << std::strerror(errno);
  }
  EXPECT_EQ(mount_point_of(item), folder);
  InFolder(folder, [&] { EXPECT_EQ(mount_point_of("./item.txt"), folder); });
  EXPECT_TRUE(root_answers_at_once(folder));
  ASSERT_EQ(::umount2(folder.c_str(), MNT_DETACH), 0);
  EXPECT_EQ(mount_point_of(item), above);
  EXPECT_FALSE(root_answers_at_once(folder));
  ::rmdir(folder.c_str());
}

}  // namespace
}  // namespace orvik::platform::posix
