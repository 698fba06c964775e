// Linux reads version blocks from the files themselves. The handle has no
// meaning here and stays 0.
#include "platform/version_service.h"

#include <algorithm>

#include "platform/posix/embedded_resources.h"
#include "platform/posix/mapped_file.h"
#include "platform/winres/version_block.h"
#include "platform/winres/version_resource.h"

namespace orvik::platform {

// Gives 0 when the file has no version block. The mapping lasts only for this call, so just the
// size is handed out.
std::uint32_t version_block_size(const std::string& path, std::uint32_t& handle) {
  handle = 0;
  const posix::MappedFile file(path);
  const auto block = winres::find_version_block(file.bytes(), posix::kResourceSection);
  return block ? static_cast<std::uint32_t>(block->size()) : 0;
}

// Maps the file and finds the block afresh, so it does not depend on an earlier size call and the
// block may have another length by now.
bool read_version_block(const std::string& path, std::uint32_t, std::uint32_t size, std::span<std::uint8_t> buffer) {
  const posix::MappedFile file(path);
  const auto block = winres::find_version_block(file.bytes(), posix::kResourceSection);
  if (!block || size > buffer.size()) return false;
  // With size 120 and a block of 100 bytes, 100 are copied and the last 20 of the buffer stay as
  // they were.
  std::copy_n(block->begin(), std::min<std::size_t>(size, block->size()), buffer.begin());
  return true;
}

// Builds a string from the value's raw bytes, zero bytes included.
std::optional<VersionValue> query_version_data(std::span<std::uint8_t> buffer, const std::string& sub_block) {
  const auto entry = winres::find_version_entry(buffer, sub_block);
  if (!entry) return std::nullopt;
  return VersionValue{entry->value_length, std::string(entry->value.begin(), entry->value.end())};
}

// The length is still the entry's own value_length and need not match the size of the converted
// text.
std::optional<VersionValue> query_version_text(std::span<std::uint8_t> buffer, const std::string& sub_block) {
  const auto entry = winres::find_version_entry(buffer, sub_block);
  if (!entry) return std::nullopt;
  return VersionValue{entry->value_length, winres::version_entry_text(*entry)};
}

}  // namespace orvik::platform
