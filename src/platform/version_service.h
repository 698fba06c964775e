// The version-information service: the version block of a file and the
// values in it. Windows asks the system's service; Linux reads the file
// itself (a PE file's version resource, or the compiled resources embedded
// in an ELF program), with the same answers and the same failures.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace orvik::platform {

// The size of the file's version block, and in `handle` the value to pass
// back to read_version_block; 0 when the file has no version block.
std::uint32_t version_block_size(const std::string& path, std::uint32_t& handle);

// Copies `size` bytes of the block into `buffer`, which must hold at least
// that many; the rest of the buffer is the service's room to work in.
bool read_version_block(const std::string& path, std::uint32_t handle, std::uint32_t size,
                        std::span<std::uint8_t> buffer);

// One value of a block that read_version_block filled: the length the
// service reports for it (0 for an empty value) and its bytes.
struct VersionValue {
  std::uint32_t length = 0;
  std::string bytes;
};

// A binary value, such as `\VarFileInfo\Translation`; nothing when the
// block has no such entry.
std::optional<VersionValue> query_version_data(std::span<std::uint8_t> buffer, const std::string& sub_block);
// A text value, such as `\StringFileInfo\041104b0\OriginalFilename`, in
// the ANSI code page and without its terminator.
std::optional<VersionValue> query_version_text(std::span<std::uint8_t> buffer, const std::string& sub_block);

}  // namespace orvik::platform
