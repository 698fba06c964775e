/*
 * Looks up a section by name in the bytes of an ELF file. read_layout must run first: it takes the
 * place, entry size and count of the section headers from the file header, and read_section relies
 * on them. The names section is fetched next, and each header's name offset is compared inside it
 * until one matches. The span answered is a view into the caller's file bytes, which must outlive
 * it.
 */
#include "platform/winres/elf_sections.h"

#include <algorithm>

#include "platform/winres/byte_reader.h"

namespace orvik::platform::winres {
namespace {

constexpr std::uint8_t kClass32 = 1;
constexpr std::uint8_t kClass64 = 2;
constexpr std::uint8_t kLittleEndian = 1;
constexpr std::uint32_t kNoBits = 8;              // SHT_NOBITS: occupies no file bytes
constexpr std::uint16_t kExtendedIndex = 0xFFFF;  // SHN_XINDEX

struct Layout {
  bool wide = false;  // 64-bit
  std::uint64_t table_at = 0;
  std::uint64_t entry_size = 0;
  std::uint64_t count = 0;
  std::uint32_t names_index = 0;
};

struct Section {
  std::uint32_t name = 0;
  std::uint32_t type = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::uint32_t link = 0;
};

bool read_section(std::span<const std::uint8_t> file, const Layout& layout, std::uint64_t index, Section& out) {
  // Keeps the product below within the file: with a table at 800 in a file of 1000 bytes and
  // entries of 64, the count is capped at 3 and index 3 is refused.
  if (index >= layout.count) return false;
  ByteReader in(file);
  if (!in.seek(static_cast<std::size_t>(layout.table_at + index * layout.entry_size)) || !in.u32(out.name) ||
      !in.u32(out.type)) {
    return false;
  }
  if (layout.wide) {
    // Skips the flags and the address, 8 bytes each here and 4 each in the 32-bit form.
    return in.skip(16) && in.u64(out.offset) && in.u64(out.size) && in.u32(out.link);
  }
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  if (!in.skip(8) || !in.u32(offset) || !in.u32(size) || !in.u32(out.link)) return false;
  out.offset = offset;
  out.size = size;
  return true;
}

bool read_layout(std::span<const std::uint8_t> file, Layout& layout) {
  ByteReader in(file);
  std::uint32_t magic = 0;
  std::uint8_t word_class = 0;
  std::uint8_t byte_order = 0;
  if (!in.u32(magic) || magic != 0x464C457F || !in.u8(word_class) || !in.u8(byte_order) ||
      byte_order != kLittleEndian || (word_class != kClass32 && word_class != kClass64)) {
    return false;
  }
  layout.wide = word_class == kClass64;
  std::uint16_t entry_size = 0;
  std::uint16_t count = 0;
  std::uint16_t names_index = 0;
  if (layout.wide) {
    if (!in.seek(0x28) || !in.u64(layout.table_at) || !in.seek(0x3A)) return false;
  } else {
    std::uint32_t table_at = 0;
    if (!in.seek(0x20) || !in.u32(table_at) || !in.seek(0x2E)) return false;
    layout.table_at = table_at;
  }
  if (!in.u16(entry_size) || !in.u16(count) || !in.u16(names_index)) return false;
  // An entry may be larger than the header it holds, as entry_size is the step, but not smaller;
  // this also keeps zero out of the division below.
  if (entry_size < (layout.wide ? 64 : 40) || layout.table_at == 0 || layout.table_at > file.size()) return false;
  layout.entry_size = entry_size;
  // Headers that do not fit in the file are never read, so the count can
  // be trusted only that far.
  const std::uint64_t room = (file.size() - layout.table_at) / entry_size;
  layout.count = std::min<std::uint64_t>(count, room);
  layout.names_index = names_index;
  if (count == 0 || names_index == kExtendedIndex) {
    // Many sections: the real values are kept in section 0.
    layout.count = 1;
    Section first;
    // The count of 1 set above lets index 0 pass the check in read_section, although the file
    // header's own count may be 0.
    if (!read_section(file, layout, 0, first)) return false;
    layout.count = std::min<std::uint64_t>(count == 0 ? first.size : count, room);
    if (names_index == kExtendedIndex) layout.names_index = first.link;
  }
  return true;
}

std::optional<std::span<const std::uint8_t>> section_bytes(std::span<const std::uint8_t> file, const Section& s) {
  // The size is compared with what is left after the offset, not added to it, since a 64-bit sum
  // could wrap.
  if (s.type == kNoBits || s.offset > file.size() || s.size > file.size() - s.offset) return std::nullopt;
  return file.subspan(static_cast<std::size_t>(s.offset), static_cast<std::size_t>(s.size));
}

bool name_is(std::span<const std::uint8_t> names, std::uint32_t at, std::string_view wanted) {
  // The equal case fails too, because the NUL needs a byte after the name; testing for it keeps
  // ".data" from matching ".data1".
  if (at > names.size() || names.size() - at <= wanted.size()) return false;
  const auto text = names.subspan(at, wanted.size());
  return std::equal(text.begin(), text.end(), wanted.begin(), wanted.end(),
                    [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }) &&
         names[at + wanted.size()] == 0;
}

}  // namespace

std::optional<std::span<const std::uint8_t>> find_elf_section(std::span<const std::uint8_t> file,
                                                              std::string_view name) {
  Layout layout;
  Section names_section;
  if (!read_layout(file, layout) || !read_section(file, layout, layout.names_index, names_section)) {
    return std::nullopt;
  }
  const auto names = section_bytes(file, names_section);
  if (!names) return std::nullopt;
  for (std::uint64_t i = 0; i < layout.count; ++i) {
    Section section;
    if (!read_section(file, layout, i, section)) return std::nullopt;
    // The first match decides: if it has no bytes in the file, later sections of that name are not
    // tried.
    if (name_is(*names, section.name, name)) return section_bytes(file, section);
  }
  return std::nullopt;
}

}  // namespace orvik::platform::winres
