// The memory of roots (drives, network shares, mounts) that did not answer,
// so that a dead share costs one access test per expiry period instead of
// one per row. Its changes are written to the standard output.
#pragma once

#include <cstdint>
#include <string>

#include "files/file_list.h"
#include "platform/root_access.h"

namespace orvik {

// Process-wide, shared by every pass on both lists; not guarded (the passes
// run on the user-interface thread).
struct RootMemory {
  FileList badRoots;
  std::int64_t lastFlush = 0;  // whole seconds of the tick count
};
RootMemory& root_memory();

// "C:\" of "C:\dir\f.txt", "\\srv\share\" of "\\srv\share\dir\f.txt", and
// the path itself when it has neither form.
std::string PathRoot(const std::string& path);

// The root whose reachability stands for the path's: PathRoot for a drive
// or a share, else the mount point that holds the path where the platform
// has a mount table, else PathRoot.
std::string ItemRoot(const std::string& path);

// False for a root in the memory, or one that does not answer within
// kRootAnswerLimitMs (it is then remembered); true for one that answers,
// which is asked again on the next call. Roots on local storage are asked
// on the calling thread, all others on a probe thread with that bound.
bool RootReachable(const std::string& path);

inline constexpr std::uint32_t kRootAnswerLimitMs = 2000;

// Replaces the access test of a root (tests); empty brings the real one back.
void SetRootProbeForTests(platform::AccessProbe probe);

}  // namespace orvik
