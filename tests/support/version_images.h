// Building version blocks and the files that carry them (PE files, ELF files,
// .res containers) byte by byte, so that tests can break them exactly where
// they want. Lengths are the true ones unless a test sets them to lie.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvik::testing {

using Bytes = std::vector<std::uint8_t>;

// One entry of a version block.
struct VersionNode {
  std::u16string key;
  std::uint16_t type = 1;  // 1 text, 0 binary data
  Bytes value;
  std::vector<VersionNode> children;
  std::optional<std::uint16_t> stored_length;        // wLength, when it lies
  std::optional<std::uint16_t> stored_value_length;  // wValueLength, when it lies
  bool key_terminated = true;
};

// A text value with its terminator; its stored length counts characters.
VersionNode text_entry(const std::u16string& key, const std::u16string& text);
// "Translation": (language, code page) pairs.
VersionNode translation_entry(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& pairs);
VersionNode string_table(const std::u16string& key, std::vector<VersionNode> strings);
VersionNode string_file_info(std::vector<VersionNode> tables);
VersionNode var_file_info(std::vector<VersionNode> vars);
// "VS_VERSION_INFO" with its fixed-size binary value.
VersionNode version_root(std::vector<VersionNode> children);

Bytes encode(const VersionNode& node);

// The strings of one translation, as (name, value) pairs.
using StringList = std::vector<std::pair<std::u16string, std::u16string>>;
// A block with one string table per translation, in the order given, and
// the translation list naming them in that order.
Bytes version_block(const std::vector<std::pair<std::uint32_t, StringList>>& tables);

inline constexpr std::uint16_t kResourceVersion = 16;
inline constexpr std::uint16_t kResourceString = 6;

struct Resource {
  std::uint16_t type = kResourceVersion;
  std::uint16_t name = 1;
  std::uint16_t language = 0x0409;
  Bytes data;
};

// A 64-bit PE file with one section, ".rsrc", holding the resources:
// types in the order they first appear, names likewise, languages in the
// order given. The section's virtual address (0x1000) differs from its
// file offset, so its RVAs must be mapped to be found.
struct PeFile {
  Bytes bytes;
  std::size_t pe_header_at = 0;
  std::size_t optional_header_at = 0;
  std::size_t section_table_at = 0;
  std::size_t resources_at = 0;            // file offset of the section
  std::vector<std::size_t> data_entry_at;  // each resource's data entry
  std::vector<std::size_t> data_at;        // each resource's bytes
};
PeFile pe_file(const std::vector<Resource>& resources);

// A 64-bit ELF file with the named sections and its section-name table.
struct ElfFile {
  Bytes bytes;
  std::size_t section_headers_at = 0;  // 64 bytes each; [0] is the null section
};
ElfFile elf_file(const std::vector<std::pair<std::string, Bytes>>& sections);

// The resource compiler's .res container.
Bytes res_container(const std::vector<Resource>& resources);

// Little-endian writes into built bytes, for breaking them.
void put16(Bytes& bytes, std::size_t at, std::uint16_t value);
void put32(Bytes& bytes, std::size_t at, std::uint32_t value);

bool write_bytes(const std::string& path, const Bytes& bytes);

}  // namespace orvik::testing
