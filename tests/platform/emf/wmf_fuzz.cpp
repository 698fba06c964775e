// Plays arbitrary bytes as a WMF file onto the resampling canvas, and
// holds every record the reader hands out inside the bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/emf/wmf_player.h"
#include "platform/emf/wmf_reader.h"
#include "resampling_canvas.h"

using namespace orvik::platform::emf;
using orvik::fuzzing::ResamplingCanvas;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  ResamplingCanvas canvas;
  play_wmf(file, canvas, {0, 0, 64, 48});
  play_wmf(file, canvas, {-10, 5, 7, 300});
  const std::optional<WmfHeader> header = read_wmf_header(file);
  if (!header) return 0;
  WmfRecordCursor cursor(file, *header);
  while (const auto record = cursor.next())
    if (record->params.data() < data || record->params.data() + record->params.size() > data + size ||
        record->params.size() != (record->words - 3) * std::size_t{2})
      __builtin_trap();
  return 0;
}
