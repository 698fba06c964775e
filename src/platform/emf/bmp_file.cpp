#include "platform/emf/bmp_file.h"

#include "platform/winres/byte_reader.h"

namespace orvik::platform::emf {

bool looks_like_bmp(std::span<const std::uint8_t> start) {
  return start.size() >= 2 && start[0] == 'B' && start[1] == 'M';
}

std::optional<BmpPicture> read_bmp_file(std::span<const std::uint8_t> file) {
  if (file.size() < kBmpFileHeaderSize || !looks_like_bmp(file)) return std::nullopt;
  // The file size and the reserved words are not relied on: writers get
  // them wrong. Only the offset of the pixels matters.
  const std::uint32_t bits_offset = winres::load_little_endian<std::uint32_t>(file.data() + 10);
  if (bits_offset < kBmpFileHeaderSize || bits_offset > file.size()) return std::nullopt;
  const std::span<const std::uint8_t> info = file.subspan(kBmpFileHeaderSize, bits_offset - kBmpFileHeaderSize);
  const std::optional<DibLayout> layout = read_dib_layout(info);
  if (!layout) return std::nullopt;
  const std::optional<DibView> pixels = read_dib(info, file.subspan(bits_offset));
  if (!pixels) return std::nullopt;
  return BmpPicture{*pixels, static_cast<std::uint32_t>(layout->header_size)};
}

}  // namespace orvik::platform::emf
