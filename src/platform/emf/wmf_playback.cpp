#include "platform/emf/emf_records.h"
#include "platform/emf/record_writer.h"
#include "platform/emf/wmf_player.h"
#include "platform/emf/wmf_reader.h"
#include "platform/emf/wmf_translation.h"

namespace orvik::platform::emf {
namespace {

RecordBuilder pair_record(std::uint32_t type, std::int32_t x, std::int32_t y) {
  RecordBuilder r(type);
  r.i32(x).i32(y);
  return r;
}

// The state a program sets up before it plays a metafile into a
// rectangle: the frame as the window, the rectangle as the viewport. The
// EMF's reference pixels are the target's, and its bounds end one pixel
// past the target so that the frame covers the target's whole width.
void add_prelude(RecordWriter& out, const WmfFrame& frame, const Rect& target) {
  constexpr std::uint32_t kMapAnisotropic = 8;
  RecordBuilder mode(kSetMapMode);
  mode.u32(kMapAnisotropic);
  out.add(std::move(mode));
  out.add(pair_record(kSetWindowOrgEx, frame.left, frame.top));
  out.add(pair_record(kSetWindowExtEx, frame.width, frame.height));
  out.add(pair_record(kSetViewportOrgEx, 0, 0));
  out.add(pair_record(kSetViewportExtEx, target.width(), target.height()));
  out.include({0, 0, target.width(), target.height()});
}

}  // namespace

PlayOutcome play_wmf(std::span<const std::uint8_t> file, Canvas& canvas, const Rect& target) {
  PlayOutcome outcome;
  const std::optional<WmfHeader> header = read_wmf_header(file);
  const std::optional<WmfFrame> frame = read_wmf_frame(file);
  if (!header || !frame || target.width() <= 0 || target.height() <= 0) return outcome;
  outcome.header_ok = true;
  outcome.records = 1;

  RecordWriter out;
  add_prelude(out, *frame, target);
  WmfTranslation translation(out);
  WmfRecordCursor cursor(file, *header);
  while (const std::optional<WmfRecord> record = cursor.next()) {
    ++outcome.records;
    if (record->function == kWmfEof) outcome.reached_eof = true;
    if (!translation.add(*record)) {
      outcome.malformed = true;
      break;
    }
  }
  outcome.malformed = outcome.malformed || cursor.malformed();

  const std::vector<std::uint8_t> emf = out.finish(static_cast<std::uint16_t>(WmfObjectTable::kMaxSlots + 1));
  const PlayOutcome played = play(emf, canvas, target);
  outcome.malformed = outcome.malformed || played.malformed;
  return outcome;
}

}  // namespace orvik::platform::emf
