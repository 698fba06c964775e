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
