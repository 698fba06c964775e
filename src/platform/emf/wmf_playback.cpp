/*
 * Converts the WMF to an EMF held in memory, then plays that EMF. The header and frame must be
 * read before the translation begins. The canvas is reached only after the loop ends, so what was
 * translated ahead of a malformed record is still played.
 */
#include "platform/emf/wmf_player.h"

#include "platform/emf/record_writer.h"
#include "platform/emf/wmf_reader.h"
#include "platform/emf/wmf_translation.h"

namespace orvik::platform::emf {

PlayOutcome play_wmf(std::span<const std::uint8_t> file, Canvas& canvas, const Rect& target) {
  PlayOutcome outcome;
  const std::optional<WmfHeader> header = read_wmf_header(file);
  const std::optional<WmfFrame> frame = read_wmf_frame(file);
  if (!header || !frame || target.width() <= 0 || target.height() <= 0) return outcome;
  outcome.header_ok = true;
  outcome.records = 1;

  RecordWriter out;
  WmfTranslation translation(out);
  translation.begin(*frame, target);
  WmfRecordCursor cursor(file, *header);
  while (const std::optional<WmfRecord> record = cursor.next()) {
    ++outcome.records;
    if (record->function == kWmfEof) outcome.reached_eof = true;
    if (!translation.add(*record)) {
      outcome.malformed = true;
      break;
    }
  }
  // The cursor returns nothing both at the end and at a bad record; only this flag tells them
  // apart.
  outcome.malformed = outcome.malformed || cursor.malformed();

  const std::vector<std::uint8_t> emf = out.finish(static_cast<std::uint16_t>(WmfObjectTable::kMaxSlots + 1));
  const PlayOutcome played = play(emf, canvas, target);
  outcome.malformed = outcome.malformed || played.malformed;
  return outcome;
}

}  // namespace orvik::platform::emf
