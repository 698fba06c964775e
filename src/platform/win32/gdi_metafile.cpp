// Metafiles on Windows are GDI's own: GetEnhMetaFileA and PlayEnhMetaFile
// to play, CreateEnhMetaFileA and CloseEnhMetaFile to record.
#include <windows.h>

#include "platform/metafile.h"
#include "platform/win32/gdi_context.h"

namespace orvik::platform {
namespace {

class GdiEnhMetafile final : public EnhMetafile {
 public:
  // Takes over a handle that open_enh_metafile has already checked for null. Deleting the handle
  // leaves the file on disk.
  explicit GdiEnhMetafile(HENHMETAFILE handle) : handle_(handle) {}
  ~GdiEnhMetafile() override { ::DeleteEnhMetaFile(handle_); }

  std::optional<Rect> bounds() const override {
    // The first 100 bytes of the header are all that is asked for.
    alignas(ENHMETAHEADER) std::uint8_t buffer[100] = {};
    if (::GetEnhMetaFileHeader(handle_, sizeof buffer, reinterpret_cast<ENHMETAHEADER*>(buffer)) == 0) return std::nullopt;
    const RECTL& b = reinterpret_cast<const ENHMETAHEADER*>(buffer)->rclBounds;
    return Rect{b.left, b.top, b.right, b.bottom};
  }

  // Playing needs an HDC, so a context that is not a GdiContext gets false and nothing is drawn.
  bool play(DrawingContext& dc, const Rect& rect) override {
    auto* gdi = dynamic_cast<win32::GdiContext*>(&dc);
    if (gdi == nullptr) return false;
    const RECT r = {rect.left, rect.top, rect.right, rect.bottom};
    return ::PlayEnhMetaFile(gdi->handle(), handle_, &r) != FALSE;
  }

 private:
  const HENHMETAFILE handle_;
};

class GdiRecording final : public MetafileRecording {
 public:
  // Borrowed, because CloseEnhMetaFile uses up the HDC; DeleteDC must not follow it.
  explicit GdiRecording(HDC dc) : context_(dc, win32::GdiContext::Ownership::Borrowed) {}
  // Ends a recording that its user never closed, while context_ still exists.
  ~GdiRecording() override { close(); }

  DrawingContext& context() override { return context_; }

  bool close() override {
    if (closed_) return true;
    // Set before the call, so the HDC goes to CloseEnhMetaFile once only; the destructor's call
    // after an explicit close does nothing.
    closed_ = true;
    HENHMETAFILE done = ::CloseEnhMetaFile(context_.handle());
    if (done == nullptr) return false;
    ::DeleteEnhMetaFile(done);  // the file stays
    return true;
  }

 private:
  win32::GdiContext context_;
  bool closed_ = false;
};

}  // namespace

std::unique_ptr<EnhMetafile> open_enh_metafile(const std::string& path) {
  HENHMETAFILE handle = ::GetEnhMetaFileA(path.c_str());
  if (handle == nullptr) return nullptr;
  return std::make_unique<GdiEnhMetafile>(handle);
}

std::unique_ptr<MetafileRecording> create_metafile_recording(const std::string& path) {
  // With no reference context GDI records against the current display, and with no frame it works
  // out the smallest one around what is drawn.
  HDC dc = ::CreateEnhMetaFileA(nullptr, path.c_str(), nullptr, nullptr);
  if (dc == nullptr) return nullptr;
  return std::make_unique<GdiRecording>(dc);
}

}  // namespace orvik::platform
