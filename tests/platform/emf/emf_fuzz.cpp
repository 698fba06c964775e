// Plays arbitrary bytes as an EMF file. The canvas resamples every bitmap
// it is given into a small target, so that the reading of DIB rows is
// exercised under the sanitizers as the Qt canvas would exercise it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/emf/file_reader.h"
#include "platform/emf/player.h"

namespace {

using namespace orvik::platform::emf;

class ResamplingCanvas final : public Canvas {
 public:
  void set_clip(std::span<const ClipArea>) override {}
  void fill(const Path& path, orvik::platform::Colour, bool) override { touch(path); }
  void stroke(const Path& path, const CanvasPen&) override { touch(path); }
  void image(const ImageDraw& draw) override {
    if (draw.dib == nullptr) return;
    std::uint32_t pixels[8 * 8];
    resample(*draw.dib, draw.source, 8, 8, {0, 0, 8, 8}, draw.filter, draw.per_pixel_alpha, pixels, 8);
  }
  void text(const TextDraw& draw) override { sum += draw.text.size() + draw.advances.size(); }

  std::size_t sum = 0;

 private:
  // Every point a path refers to must exist.
  void touch(const Path& path) {
    std::size_t needed = 0;
    for (Path::Op op : path.ops()) needed += op == Path::Op::Cubic ? 3 : op == Path::Op::Close ? 0 : 1;
    if (needed != path.points().size()) __builtin_trap();
    sum += needed;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  ResamplingCanvas canvas;
  play(file, canvas, {0, 0, 64, 48});
  play(file, canvas, {-10, 5, 7, 300});
  RecordCursor cursor(file);
  while (const auto record = cursor.next())
    if (record->bytes.size() < 8 || record->bytes.data() < data || record->bytes.data() + record->bytes.size() > data + size)
      __builtin_trap();
  return 0;
}
