// Reads arbitrary bytes as a BMP file and reduces what it finds, as the
// Linux picture reader does.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/emf/bmp_file.h"
#include "platform/emf/resample.h"

using namespace orvik::platform::emf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<BmpPicture> picture = read_bmp_file({data, size});
  if (!picture) return 0;
  const DibView& dib = picture->pixels;
  if (dib.bits.data() < data || dib.bits.data() + dib.bits.size() > data + size) __builtin_trap();
  // Small targets keep each run short whatever size the file claims.
  for (const auto [width, height] : {std::pair{7, 5}, std::pair{1, 1}}) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    resample(dib, {0, 0, dib.width, dib.height}, width, height, {0, 0, width, height}, Filter::Area, false, out.data(),
             static_cast<std::size_t>(width));
  }
  return 0;
}
