// A recording bound to a file name, opened when first drawn into. The file
// is complete on disk only once the recording is closed.
#pragma once

#include <memory>
#include <string>

#include "platform/drawing.h"
#include "platform/metafile.h"

namespace orvik {

class MetafileRecorder {
 public:
  explicit MetafileRecorder(const std::string& name = {}) : fileName_(name) {}
  // Closes the recording, as Close does.
  virtual ~MetafileRecorder();
  MetafileRecorder(const MetafileRecorder&) = delete;
  MetafileRecorder& operator=(const MetafileRecorder&) = delete;

  // Always true.
  virtual bool SetFileName(const std::string& name);
  virtual std::string GetFileName() const;
  // The recording's context, opening it first; null when it cannot be made.
  virtual platform::DrawingContext* RecordingDC();
  // A non-empty name replaces the stored one; with none stored, the name is
  // the time of day (HHMMSS.emf) in today's working folder. True when a
  // recording is open, including one that was already.
  virtual bool Open(const std::string& name = {});
  // Ends the recording and writes its file. True when the file was written
  // or nothing was open; false when the file could not be written.
  virtual bool Close();

 private:
  std::unique_ptr<platform::MetafileRecording> dc_;
  std::string fileName_;
};

}  // namespace orvik
