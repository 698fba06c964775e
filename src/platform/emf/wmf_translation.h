// WMF records are drawn by the EMF player: each record we draw becomes the
// EMF record of the same GDI call, with the same logical coordinates, so
// mapping, objects, shapes and bitmaps follow one set of rules.
#pragma once

#include "platform/emf/record_writer.h"
#include "platform/emf/wmf_objects.h"
#include "platform/emf/wmf_reader.h"

namespace orvik::platform::emf {

class WmfTranslation {
 public:
  explicit WmfTranslation(RecordWriter& out) : out_(out) {}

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

  RecordWriter& out_;
  WmfObjectTable objects_;
};

}  // namespace orvik::platform::emf
