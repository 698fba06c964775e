// WMF records are drawn by the EMF player: each record we draw becomes the
// EMF record of the same GDI call, with the same logical coordinates, so
// mapping, objects, shapes and bitmaps follow one set of rules.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/emf/record_writer.h"
#include "platform/emf/wmf_objects.h"
#include "platform/emf/wmf_reader.h"

namespace orvik::platform::emf {

class WmfTranslation {
 public:
  explicit WmfTranslation(RecordWriter& out);

  // The state a program sets up before it plays a metafile into a
  // rectangle: the frame as the window, the rectangle as the viewport. The
  // EMF's reference pixels are the target's, and its bounds end one pixel
  // past the target so that the frame covers the target's whole width.
  void begin(const WmfFrame& frame, const Rect& target);

  // False when the record is too short for what it announces; records of
  // kinds we do not draw are passed over.
  bool add(const WmfRecord& record);

 private:
  bool state(const WmfRecord& record, bool& handled);
  bool object(const WmfRecord& record, bool& handled);
  bool shape(const WmfRecord& record, bool& handled);
  bool bitmap(const WmfRecord& record, bool& handled);
  void pattern_blit(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t rop);

  // wmf_translation_text.cpp: fonts and text.
  bool text(const WmfRecord& record, bool& handled);
  bool create_font(const WmfRecord& record);
  void save_state();
  void restore_state(std::int32_t which);

  RecordWriter& out_;
  WmfObjectTable objects_;
  // The text of a record is in the code page of the font selected when it
  // is drawn, so the character set of each font and of the selected one is
  // followed here, through saved states as the player keeps them.
  std::unordered_map<std::uint16_t, std::uint8_t> font_charsets_;
  std::uint8_t charset_;
  std::vector<std::uint8_t> saved_charsets_;
};

}  // namespace orvik::platform::emf
