// The mount table reader on arbitrary text: the first line of the input is
// the path asked about, the rest the table. Whatever it answers is empty
// or a folder at or above that path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/posix/mount_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = input.find('\n');
  const std::string path = input.substr(0, end);
  const std::string table = end == std::string::npos ? std::string() : input.substr(end + 1);
  const std::string mount = orvik::platform::posix::mount_point_in(table, path);
  if (mount.empty()) return 0;
  const bool above = path.compare(0, mount.size(), mount) == 0 &&
                     (path.size() == mount.size() || mount.back() == '/' || path[mount.size()] == '/');
  if (mount[0] != '/' || !above) std::abort();
  return 0;
}
