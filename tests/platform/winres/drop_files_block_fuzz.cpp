// The dropped-files block: arbitrary bytes read as a block never read past
// it, and any list of names that a block can carry reads back as built.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/winres/drop_files_block.h"

namespace {

using namespace orvik::platform::winres;

void require(bool condition) {
  if (!condition) std::abort();
}

// Splits the input into names at NUL and LF bytes, leaving out empty ones:
// exactly the lists a block can carry.
std::vector<std::string> names_in(std::span<const std::uint8_t> bytes) {
  std::vector<std::string> names;
  std::string name;
  for (std::uint8_t byte : bytes) {
    if (byte == 0 || byte == '\n') {
      if (!name.empty()) names.push_back(std::move(name));
      name.clear();
    } else {
      name.push_back(static_cast<char>(byte));
    }
  }
  if (!name.empty()) names.push_back(std::move(name));
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  // Copied so that AddressSanitizer sees the exact end of the block.
  const std::vector<std::uint8_t> exact(input.begin(), input.end());
  if (const auto names = read_drop_files_block(exact)) {
    std::size_t bytes = 0;
    for (const auto& name : names->ansi) bytes += name.size() + 1;
    for (const auto& name : names->utf16) bytes += 2 * (name.size() + 1);
    require(bytes <= size);
    // An ANSI list where ours starts reads as exactly the list we would
    // build from its names, closing NUL included (the builder ends a name at
    // an LF, which a read name may hold).
    const bool has_line_feed = std::any_of(names->ansi.begin(), names->ansi.end(), [](const std::string& name) {
      return name.find('\n') != std::string::npos;
    });
    if (!names->wide && !names->ansi.empty() && !has_line_feed && size >= 4 && exact[0] == 20 && exact[1] == 0 &&
        exact[2] == 0 && exact[3] == 0) {
      const std::vector<std::uint8_t> built = build_drop_files_block(names->ansi);
      const std::size_t list = built.size() - kDropFilesHeaderSize - 1;
      require(size >= kDropFilesHeaderSize + list);
      require(std::equal(built.begin() + kDropFilesHeaderSize, built.end() - 1, exact.begin() + kDropFilesHeaderSize));
    }
  }

  const std::vector<std::string> paths = names_in(input);
  const std::vector<std::uint8_t> block = build_drop_files_block(paths);
  if (paths.empty()) {
    require(block.empty());
    return 0;
  }
  std::size_t list = 1;
  for (const auto& path : paths) list += path.size() + 1;
  require(block.size() == kDropFilesHeaderSize + list + 1);
  const auto back = read_drop_files_block(block);
  require(back.has_value() && !back->wide && back->ansi == paths);
  return 0;
}
