// Plays arbitrary bytes as an EMF file onto the resampling canvas.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/emf/file_reader.h"
#include "platform/emf/player.h"
#include "resampling_canvas.h"

using namespace orvik::platform::emf;
using orvik::fuzzing::ResamplingCanvas;

// Plays the same bytes into two target rectangles of different shape, one starting at a negative
// x, then walks the records alone and traps on one shorter than its 8-byte header or reaching
// outside the input.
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
