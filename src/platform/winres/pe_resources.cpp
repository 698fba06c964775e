/*
 * Follows a resource from the headers of a PE file to its bytes. read_headers finds the section
 * table and the address of the resource tree; choose_entry is then used once each for type, name
 * and language, and the data entry reached gives the address and size of the bytes. Addresses in
 * the tree go through map, which answers only ranges inside one section's raw data. The steps
 * share an Image that read_headers must fill first, and the span answered is a view into the
 * caller's file.
 */
#include "platform/winres/pe_resources.h"

#include "platform/winres/byte_reader.h"

namespace orvik::platform::winres {
namespace {

constexpr std::uint16_t kDosMagic = 0x5A4D;         // "MZ"
constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::size_t kResourceDirectoryIndex = 2;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::uint32_t kHighBit = 0x80000000;

struct Image {
  std::span<const std::uint8_t> file;
  std::size_t sections_at = 0;
  std::uint16_t section_count = 0;
  std::uint32_t resources_rva = 0;
};

bool read_headers(std::span<const std::uint8_t> file, Image& image) {
  ByteReader in(file);
  std::uint16_t dos_magic = 0;
  std::uint32_t pe_at = 0;
  std::uint32_t signature = 0;
  std::uint16_t optional_size = 0;
  // The 4 bytes at 0x3C hold the offset of the signature. The skips pass over the machine type,
  // then the time stamp and symbol table fields, then the characteristics, so that the cursor ends
  // at the optional header.
  if (!in.u16(dos_magic) || dos_magic != kDosMagic || !in.seek(0x3C) || !in.u32(pe_at) || !in.seek(pe_at) ||
      !in.u32(signature) || signature != kPeSignature || !in.skip(2) || !in.u16(image.section_count) || !in.skip(12) ||
      !in.u16(optional_size) || !in.skip(2)) {
    return false;
  }
  const std::size_t optional_at = in.offset();
  std::uint16_t magic = 0;
  if (!in.u16(magic)) return false;
  std::size_t count_at = 0;
  if (magic == kPe32Magic) {
    count_at = 92;
  } else if (magic == kPe32PlusMagic) {
    count_at = 108;
  } else {
    return false;
  }
  // 112 in PE32 and 128 in PE32+: past the 4-byte count and the two 8-byte entries before the
  // resource one.
  const std::size_t directory_at = count_at + 4 + 8 * kResourceDirectoryIndex;
  std::uint32_t directory_count = 0;
  if (directory_at + 8 > optional_size || !in.seek(optional_at + count_at) || !in.u32(directory_count) ||
      directory_count <= kResourceDirectoryIndex || !in.seek(optional_at + directory_at) ||
      !in.u32(image.resources_rva) || image.resources_rva == 0) {
    return false;
  }
  image.file = file;
  image.sections_at = optional_at + optional_size;
  return image.sections_at <= file.size() &&
         (file.size() - image.sections_at) / kSectionHeaderSize >= image.section_count;
}

// The file bytes behind [rva, rva + size), which must lie within the raw
// data of one section.
std::optional<std::span<const std::uint8_t>> map(const Image& image, std::uint64_t rva, std::uint64_t size) {
  ByteReader in(image.file);
  for (std::size_t i = 0; i < image.section_count; ++i) {
    std::uint32_t address = 0;
    std::uint32_t raw_size = 0;
    std::uint32_t raw_at = 0;
    if (!in.seek(image.sections_at + i * kSectionHeaderSize + 12) || !in.u32(address) || !in.u32(raw_size) ||
        !in.u32(raw_at)) {
      return std::nullopt;
    }
    // Tested against the raw size, since an address past it has no bytes in the file. With a
    // section at 0x1000, 0x200 raw bytes and file offset 0x400, 0x1010 maps to 0x410 and 0x1200 is
    // passed over.
    if (rva < address || rva - address >= raw_size) continue;
    const std::uint64_t inside = rva - address;
    const std::uint64_t at = raw_at + inside;
    if (size > raw_size - inside || at > image.file.size() || size > image.file.size() - at) return std::nullopt;
    return image.file.subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(size));
  }
  return std::nullopt;
}

// One level of the resource tree: the value of the entry chosen there
// (a subdirectory offset with the high bit, or a data entry offset).
// With `id` the numeric entry of that id, without it the first entry.
std::optional<std::uint32_t> choose_entry(const Image& image, std::uint32_t directory,
                                          std::optional<std::uint16_t> id) {
  const auto header = map(image, std::uint64_t{image.resources_rva} + directory, 16);
  if (!header) return std::nullopt;
  ByteReader in(*header);
  std::uint16_t named = 0;
  std::uint16_t numbered = 0;
  if (!in.seek(12) || !in.u16(named) || !in.u16(numbered)) return std::nullopt;
  const std::uint32_t count = std::uint32_t{named} + numbered;
  const auto entries = map(image, std::uint64_t{image.resources_rva} + directory + 16, std::uint64_t{8} * count);
  if (!entries) return std::nullopt;
  ByteReader list(*entries);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t name = 0;
    std::uint32_t value = 0;
    if (!list.u32(name) || !list.u32(value)) return std::nullopt;
    // A name with the high bit set points to a text, so it must not match even when its low 16
    // bits equal the id.
    if (!id || ((name & kHighBit) == 0 && (name & 0xFFFF) == *id)) return value;
  }
  return std::nullopt;
}

// Takes the optional from choose_entry as it is, so a missing entry and a data entry both end as
// nothing; 0x80000030 gives 0x30.
std::optional<std::uint32_t> subdirectory(std::optional<std::uint32_t> entry) {
  if (!entry || (*entry & kHighBit) == 0) return std::nullopt;
  return *entry & ~kHighBit;
}

}  // namespace

std::optional<std::span<const std::uint8_t>> find_pe_resource(std::span<const std::uint8_t> file, std::uint16_t type,
                                                              std::uint16_t name) {
  Image image;
  if (!read_headers(file, image)) return std::nullopt;
  const auto names = subdirectory(choose_entry(image, 0, type));
  if (!names) return std::nullopt;
  const auto languages = subdirectory(choose_entry(image, *names, name));
  if (!languages) return std::nullopt;
  const auto data_entry = choose_entry(image, *languages, std::nullopt);
  if (!data_entry || (*data_entry & kHighBit) != 0) return std::nullopt;
  const auto entry = map(image, std::uint64_t{image.resources_rva} + *data_entry, 16);
  if (!entry) return std::nullopt;
  ByteReader in(*entry);
  std::uint32_t data_rva = 0;
  std::uint32_t size = 0;
  if (!in.u32(data_rva) || !in.u32(size)) return std::nullopt;
  // Unlike the offsets inside the tree, this address does not count from the start of the
  // resources, so resources_rva is not added.
  return map(image, data_rva, size);
}

}  // namespace orvik::platform::winres
