// Enhanced metafiles (EMF) on disk: playing one into a rectangle of a
// drawing context, and recording a drawing into a new file. Windows uses
// GDI's own player and recorder; Linux uses ours (platform/emf).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/drawing.h"

namespace orvik::platform {

// An EMF file opened for playing (GetEnhMetaFileA); closed at destruction.
class EnhMetafile {
 public:
  virtual ~EnhMetafile() = default;
  EnhMetafile(const EnhMetafile&) = delete;
  EnhMetafile& operator=(const EnhMetafile&) = delete;
  EnhMetafile(EnhMetafile&&) = delete;
  EnhMetafile& operator=(EnhMetafile&&) = delete;

  // The header's bounds rectangle (rclBounds, inclusive, device units), or
  // nothing when the header cannot be read.
  virtual std::optional<Rect> bounds() const = 0;
  // PlayEnhMetaFile: the picture's frame is mapped onto `rect`.
  virtual bool play(DrawingContext& dc, const Rect& rect) = 0;

 protected:
  EnhMetafile() = default;
};

// Null when `path` names no readable metafile.
std::unique_ptr<EnhMetafile> open_enh_metafile(const std::string& path);

// A recording bound to a file (CreateEnhMetaFileA with the screen as the
// reference device and the frame computed from what is drawn). The file is
// complete on disk after close() or destruction.
class MetafileRecording {
 public:
  virtual ~MetafileRecording() = default;
  MetafileRecording(const MetafileRecording&) = delete;
  MetafileRecording& operator=(const MetafileRecording&) = delete;
  MetafileRecording(MetafileRecording&&) = delete;
  MetafileRecording& operator=(MetafileRecording&&) = delete;

  virtual DrawingContext& context() = 0;
  // Ends the recording and writes the file; false when it could not be
  // written. Later calls answer true and do nothing.
  virtual bool close() = 0;

 protected:
  MetafileRecording() = default;
};

// Null when the file cannot be created (for instance a missing folder).
std::unique_ptr<MetafileRecording> create_metafile_recording(const std::string& path);

}  // namespace orvik::platform
