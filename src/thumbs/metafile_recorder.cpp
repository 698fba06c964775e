/*
 * Keeps at most one metafile recording open, creating it on the first request for its context and
 * ending it in Close or on destruction.
 */
#include "thumbs/metafile_recorder.h"

#include "files/path_primitives.h"
#include "files/time_stamps.h"
#include "files/work_folders.h"
#include "platform/separator.h"

namespace orvik {

MetafileRecorder::~MetafileRecorder() { Close(); }

bool MetafileRecorder::SetFileName(const std::string& name) {
  fileName_ = name;
  return true;
}

std::string MetafileRecorder::GetFileName() const { return fileName_; }

platform::DrawingContext* MetafileRecorder::RecordingDC() {
  if (!Open()) return nullptr;
  return &dc_->context();
}

bool MetafileRecorder::Open(const std::string& name) {
  if (!name.empty()) SetFileName(name);
  // The generated name is stored, so opening again after Close reuses it.
  if (fileName_.empty()) fileName_ = append_sep(dated_folder(), platform::kPathSeparator) + format_now("%H%M%S") + ".emf";
  // A name given while a recording is open takes effect only at the next opening.
  if (dc_) return true;
  dc_ = platform::create_metafile_recording(fileName_);
  return dc_ != nullptr;
}

bool MetafileRecorder::Close() {
  if (!dc_) return true;
  const bool written = dc_->close();
  dc_.reset();
  return written;
}

}  // namespace orvik
