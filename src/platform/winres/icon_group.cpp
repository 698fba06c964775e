/*
 * Turns a group icon resource back into the bytes of an .ico file in two passes. The first reads
 * the group's entries and finds the image for each, keeping only views of the image bytes; the
 * second writes the directory and then the images in the same order. Nothing is written before
 * every image is found, so the directory cannot name one that is missing.
 */
#include "platform/winres/icon_group.h"

#include "platform/winres/byte_reader.h"

namespace orvik::platform::winres {
namespace {

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

// A group entry is the .ico directory entry with the 4-byte file offset
// replaced by the 2-byte id of the icon resource that holds the image.
std::vector<std::uint8_t> ico_file_from_group(const std::vector<ResEntry>& entries, std::uint16_t group_id) {
  const auto group = find_resource(entries, kTypeGroupIcon, group_id);
  if (!group) return {};
  ByteReader in(group->data);
  std::uint16_t reserved = 0, type = 0, count = 0;
  if (!in.u16(reserved) || !in.u16(type) || !in.u16(count) || type != 1) return {};

  struct Image {
    std::uint8_t width, height, colours, zero;
    std::uint16_t planes, bits;
    std::span<const std::uint8_t> data;
  };
  std::vector<Image> images;
  for (std::uint16_t i = 0; i < count; ++i) {
    Image image{};
    std::uint32_t size = 0;
    std::uint16_t icon_id = 0;
    // The size is read only to reach the id; the directory below gets the real length of the image
    // found.
    if (!in.u8(image.width) || !in.u8(image.height) || !in.u8(image.colours) || !in.u8(image.zero) ||
        !in.u16(image.planes) || !in.u16(image.bits) || !in.u32(size) || !in.u16(icon_id)) {
      return {};
    }
    const auto icon = find_resource(entries, kTypeIcon, icon_id);
    if (!icon) return {};
    image.data = icon->data;
    images.push_back(image);
  }

  std::vector<std::uint8_t> ico;
  put16(ico, 0);
  put16(ico, 1);
  put16(ico, count);
  // The first image follows the 6-byte header and 16 bytes per entry: with two images it starts at
  // 38, and if it has 100 bytes the second starts at 138.
  std::uint32_t offset = 6 + 16u * count;
  for (const Image& image : images) {
    ico.insert(ico.end(), {image.width, image.height, image.colours, image.zero});
    put16(ico, image.planes);
    put16(ico, image.bits);
    put32(ico, static_cast<std::uint32_t>(image.data.size()));
    put32(ico, offset);
    offset += static_cast<std::uint32_t>(image.data.size());
  }
  for (const Image& image : images) ico.insert(ico.end(), image.data.begin(), image.data.end());
  return ico;
}

}  // namespace orvik::platform::winres
