// Reading the mounts out of the text of /proc/self/mountinfo.
#pragma once

#include <string>
#include <vector>

namespace orvik::platform::posix {

struct Mount {
  std::string point;  // unescaped
  std::string type;   // the file system type, "ext4", "nfs4", "fuse.sshfs", ...
};

// The mounts of a mountinfo text, in its order; lines that name no mount
// point are left out.
std::vector<Mount> mounts_in(const std::string& mountinfo);

// The mount that holds an absolute path: the longest mount point that is the
// path itself or a folder above it, and of equal ones the later, which hides
// the earlier. Null when the path is not absolute or no mount holds it.
const Mount* mount_holding(const std::vector<Mount>& mounts, const std::string& path);

// The mount point of mount_holding, or empty.
std::string mount_point_in(const std::string& mountinfo, const std::string& path);

// True for the file systems of this machine's own disks and memory, whose
// root answers an access test at once; false for network and user-space
// (FUSE) file systems and for types not known here, which may hang.
bool local_file_system(const std::string& type);

}  // namespace orvik::platform::posix
