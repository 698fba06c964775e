/*
 * Splits a .res container into entries, walking it from the front. Each step reads the two sizes
 * and the names, takes the data as a view, and moves on by the sizes, not by where the header
 * fields ended. The views hold only as long as the container's bytes do.
 */
#include "platform/winres/res_file.h"

#include "platform/winres/byte_reader.h"

namespace orvik::platform::winres {
namespace {

bool read_name(ByteReader& in, ResName& name) {
  std::uint16_t first = 0;
  if (!in.peek_u16(first)) return false;
  if (first == 0xFFFF) {
    in.skip(2);
    return in.u16(name.id);
  }
  name.id = 0;
  return in.utf16z(name.text);
}

}  // namespace

std::vector<ResEntry> parse_res_file(std::span<const std::uint8_t> bytes) {
  std::vector<ResEntry> entries;
  ByteReader in(bytes);
  while (in.remaining() >= 8) {
    const std::size_t start = in.offset();
    std::uint32_t data_size = 0;
    std::uint32_t header_size = 0;
    ResEntry entry;
    std::uint32_t data_version = 0;
    std::uint16_t memory_flags = 0;
    if (!in.u32(data_size) || !in.u32(header_size) || header_size < 8 || !read_name(in, entry.type) ||
        !read_name(in, entry.name) || !in.align(4) || !in.u32(data_version) || !in.u16(memory_flags) ||
        !in.u16(entry.language)) {
      break;
    }
    if (header_size > bytes.size() - start || data_size > bytes.size() - start - header_size) break;
    entry.data = bytes.subspan(start + header_size, data_size);
    // A record with type 0, such as the empty one that opens a 32-bit .res file, is stepped over
    // but not kept.
    if (!entry.type.text.empty() || entry.type.id != 0) entries.push_back(std::move(entry));
    in.seek(start + header_size + data_size);
    // The entry is kept by now, so a last resource without its padding is not lost.
    if (!in.align(4)) break;
  }
  return entries;
}

std::optional<ResEntry> find_resource(const std::vector<ResEntry>& entries, std::uint16_t type, std::uint16_t name) {
  for (const ResEntry& entry : entries) {
    if (entry.type.id == type && entry.name.id == name) return entry;
  }
  return std::nullopt;
}

}  // namespace orvik::platform::winres
