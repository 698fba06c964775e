#include "platform/win32/drop_files_global.h"

namespace orvik::platform::win32 {

OwnedGlobal MakeDropFilesBlock(const std::vector<std::string>& paths) {
  const std::vector<std::uint8_t> block = winres::build_drop_files_block(paths);
  if (block.empty()) return OwnedGlobal();
  return global_copy_of(block);
}

std::optional<winres::DropFilesNames> read_drop_files_global(HGLOBAL block) {
  const LockedGlobal locked(block);
  if (locked.bytes().empty()) return std::nullopt;
  return winres::read_drop_files_block(locked.bytes());
}

}  // namespace orvik::platform::win32
