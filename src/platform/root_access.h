// Finding the root that holds a path and asking whether it answers, in a way
// that a hung network mount cannot block: the question runs on a worker
// thread and is abandoned when it takes too long.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace orvik::platform {

// The mount point that holds a path, found in the mount table by its text
// alone (nothing below it is touched, so a dead mount costs nothing here); a
// relative path is taken from the current folder. Empty where the platform
// has no mount table: drive letters and network shares are roots by their
// spelling.
std::string mount_point_of(const std::string& path);

// True for a root on this machine's own fixed storage (a fixed or RAM
// drive, a local disk or memory file system), whose access test returns at
// once and may be asked without a bound; false for network shares,
// removable media and whatever is not known.
bool root_answers_at_once(const std::string& root);

using AccessProbe = std::function<bool(const std::string& path)>;

// What `probe(path)` answers, when it answers within `limit_ms`; otherwise
// false, and the probe is left to finish on its own thread.
bool answers_within(const AccessProbe& probe, const std::string& path, std::uint32_t limit_ms);

}  // namespace orvik::platform
