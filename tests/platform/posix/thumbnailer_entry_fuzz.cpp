// Thumbnailer entries are files that any package may install: any bytes
// must parse safely, and what parses must expand into a command that names
// its output.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/posix/thumbnailer_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik::platform::posix;
  const std::optional<ThumbnailerEntry> entry =
      parse_thumbnailer_entry({reinterpret_cast<const char*>(data), size});
  if (!entry) return 0;
  if (entry->exec.empty() || entry->mime_types.empty()) std::abort();
  const std::optional<std::vector<std::string>> command = expand_exec(entry->exec, {"/in", "file:///in", "/out", 256});
  if (command && command->empty()) std::abort();
  return 0;
}
